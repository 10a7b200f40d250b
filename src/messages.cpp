#include "messages.hpp"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <streambuf>

#include "platform.hpp"
#include "usage_texts.hpp"

namespace {

// English is the source; a translation is one more table, in UTF-8, with every text named. An
// empty text, as one left out is, fails the build.
constexpr message_texts<std::string_view> english = {
    .program = "oil_drop: ",
    .at_line = "line {}: ",
    .not_a_number = "not a number: {}",
    .split_drop = "this drop's voltage is on line {}; is a reading missing or extra?",
    .left_out = " (left out of the table)",
    .left_out_of_result = " (left out of the experiment's result)",
    .crowded_line = "{} readings on one line; a line holds a drop's voltage and its fall time",
    .drop_number_hint = " (is the first column a drop number?)",
    .end_hint = " (to end the input, press Ctrl-D)",
    .end_hint_console = " (to end the input, press Ctrl-Z, then Enter)",
    .full_width_hint = " (switch the input method to half-width characters)",
    .unit_hint = " (type the number without its unit)",
    .comma_hint = " (separate the readings with blanks; a decimal takes a point)",
    .points_hint = " (a reading has one decimal point; separate the readings with blanks)",
    .lost_drop = "input ended before this voltage's fall time; the drop was lost",
    .read_error = "read error on standard input",
    .file_read_error = "read error on {}",
    .write_error = "write error on standard output",
    .reason = ": {}",
    .unknown_option = "unrecognized option '{}'",
    .options_conflict = "only one of --csv, --summary and --svg can be given",
    .picture_to_terminal = "the picture is SVG text for a file: redirect it, as in oil_drop --svg drops.txt > drops.svg",
    .close_window = "press Enter to close this window",
    .try_help = "Try 'oil_drop --help'.",
    .usage = english_usage,
};

constexpr message_texts<std::string_view> chinese = {
    .program = "oil_drop：",
    .at_line = "第 {} 行：",
    .not_a_number = "不是数字：{}",
    .split_drop = "这一组的平衡电压在第 {} 行；是否少了或多了一个读数？",
    .left_out = "（未写入表格）",
    .left_out_of_result = "（未计入实验结果）",
    .crowded_line = "一行中有 {} 个读数；一行只应写一组读数：平衡电压和下落时间",
    .drop_number_hint = "（第一列是不是油滴的序号？）",
    .end_hint = "（要结束输入，请按 Ctrl-D）",
    .end_hint_console = "（要结束输入，请先按 Ctrl-Z 再按回车）",
    .full_width_hint = "（请把输入法切换到半角字符）",
    .unit_hint = "（请只输入数字，不要带单位）",
    .comma_hint = "（读数之间请用空格分开；小数请用小数点）",
    .points_hint = "（一个读数只有一个小数点；读数之间请用空格分开）",
    .lost_drop = "输入在这个平衡电压的下落时间之前结束，这一组读数丢失",
    .read_error = "读取标准输入出错",
    .file_read_error = "读取“{}”出错",
    .write_error = "写入标准输出出错",
    .reason = "：{}",
    .unknown_option = "无法识别的选项“{}”",
    .options_conflict = "--csv、--summary 和 --svg 只能给出其中一个",
    .picture_to_terminal = "图片是写入文件的 SVG 文本：请重定向输出，例如 oil_drop --svg drops.txt > drops.svg",
    .close_window = "按回车键关闭此窗口",
    .try_help = "请尝试执行“oil_drop --help”来获取更多信息。",
    .usage = chinese_usage,
};

// Each language's table, in the order of `language`.
constexpr translation<message_texts<std::string_view>> translations[] = {
    {language::english, english},
    {language::chinese, chinese},
};

// A language goes beyond ASCII exactly where a text of its table does.
constexpr bool beyond_ascii_as_said()
{
    for (std::size_t i = 0; i < std::size(translations); ++i) {
        bool beyond_ascii = false;
        for (const auto field : message_fields<std::string_view>)
            for (const char c : translations[i].table.*field)
                beyond_ascii |= static_cast<unsigned char>(c) >= 0x80;
        if (beyond_ascii != languages[i].beyond_ascii)
            return false;
    }
    return true;
}
static_assert(all_written(translations, message_fields<std::string_view>) && beyond_ascii_as_said(),
              "each language must have a table, in order, with each message's text and its {}, and "
              "say whether it goes beyond ASCII");

// The text of each hint, in the order of `hint`; none for hint::none.
constexpr struct {
    hint which;
    std::string_view message_texts<std::string_view>::*text;
} hint_texts[] = {
    {hint::none, nullptr},
    {hint::end_of_input, &message_texts<std::string_view>::end_hint},
    {hint::full_width, &message_texts<std::string_view>::full_width_hint},
    {hint::unit, &message_texts<std::string_view>::unit_hint},
    {hint::comma, &message_texts<std::string_view>::comma_hint},
    {hint::points, &message_texts<std::string_view>::points_hint},
};

constexpr bool in_order_of_hint()
{
    for (std::size_t i = 0; i < std::size(hint_texts); ++i)
        if (static_cast<std::size_t>(hint_texts[i].which) != i)
            return false;
    return std::size(hint_texts) == hint_count;
}
static_assert(in_order_of_hint(), "hint_texts must list every hint, in order");

// The field of `messages` that holds the text of `field`.
std::string message_texts<std::string>::*field_of(std::string_view message_texts<std::string_view>::*field)
{
    for (std::size_t i = 0; i < std::size(message_fields<std::string_view>); ++i)
        if (message_fields<std::string_view>[i] == field)
            return message_fields<std::string>[i];
    return nullptr;
}

}  // namespace

messages messages_in(language lang, charset set, bool ctrl_z_ends)
{
    const message_texts<std::string_view>& table = translations[static_cast<std::size_t>(lang)].table;
    const bool convert = facts_of(lang).beyond_ascii && is_gb(set);
    messages said;
    said.in = lang;
    for (const auto field : message_fields<std::string_view>) {
        std::string& text = said.*field_of(field);
        text = table.*field;
        // Where the system cannot convert the translation, English says the same.
        if (convert && !utf8_to_gb(codeset_name(set), table.*field, text))
            return messages_in(language::english, set, ctrl_z_ends);
    }
    for (const auto& [which, text] : hint_texts)
        if (text != nullptr)
            said.hints[static_cast<std::size_t>(which)] = said.*field_of(text);
    if (ctrl_z_ends)
        said.hints[static_cast<std::size_t>(hint::end_of_input)] = said.end_hint_console;
    return said;
}

bool failed(std::streambuf& buffer, const messages& said, std::string& reason)
{
    errno = 0;
    if (buffer.pubsync() != -1)
        return false;
    reason = errno != 0 ? fill(said.reason, {std::strerror(errno)}) : std::string();
    return true;
}

bool say(std::ostream& err, const messages& said, std::string_view text)
{
    err << said.program << text << '\n';
    return static_cast<bool>(err.flush());
}

void say_write_error(std::ostream& out, std::ostream& err, const messages& said)
{
    std::string reason;
    failed(*out.rdbuf(), said, reason);
    say(err, said, said.write_error + reason);
}
