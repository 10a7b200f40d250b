#include "messages.hpp"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <streambuf>

#include "platform.hpp"

namespace {

// English is the source; a translation is one more table, in UTF-8, with every text named. An
// empty text, as one left out is, fails the build.
constexpr message_texts<std::string_view> english = {
    .program = "oil_drop: ",
    .at_line = "line {}: ",
    .not_a_number = "not a number: {}",
    .split_drop = "this drop's voltage is on line {}; is a reading missing or extra?",
    .left_out = " (left out of the table)",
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
    .try_help = "Try 'oil_drop --help'.",
    .usage = "Usage: oil_drop [--csv] [FILE]...\n"
        "       oil_drop drops.txt\n"
        "       oil_drop --csv class/*.txt > class.csv\n"
        "       oil_drop.exe --csv *.txt > class.csv   (Windows, in a Command Prompt)\n"
        "For each drop of the oil-drop experiment (balanced-drop method), asks for the\n"
        "voltage in volts at which the drop hangs still and the time in seconds it takes\n"
        "to fall, then writes the drop's charge, the number of elementary charges on it\n"
        "and the charge per elementary charge.\n"
        "\n"
        "Each FILE is read by itself, in order, and a message names it (s01.txt:3:).\n"
        "With no FILE, or where FILE is -, standard input is read.\n"
        "\n"
        "Type each reading after its prompt and press Enter, or type both on one line,\n"
        "separated by a blank. A decimal takes a point. Input ends with Ctrl-D at a\n"
        "terminal (Ctrl-Z, then Enter, at a Windows console) or at the end of a file.\n"
        "\n"
        "A reading is a whole word: a word that is not one number, such as 18,6, 20s\n"
        "or 1.2.3, is refused with the rest of its line, and so is the drop's voltage\n"
        "if it is on that line. A word that begins with # begins a comment.\n"
        "\n"
        "From a file, a line holds one drop at most: a line with more readings, or\n"
        "with a refused word after a drop's time, is refused with that drop. Lines\n"
        "before the first number whose words each hold a letter, and no digit,\n"
        "backslash or control character, such as U/V t/s, are a heading and are\n"
        "skipped. A drop whose voltage and time are on two lines, one of which holds\n"
        "another reading, is flagged and left out of the table. The exit status is 0\n"
        "only if no message was written and each input ended between drops, 2 for an\n"
        "unknown option, and 1 otherwise.\n"
        "\n"
        "      --csv      write a table for a spreadsheet, a row a drop, not the\n"
        "                 dialogue; with a FILE, a first column names each row's file\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "      --         take each argument after it as a FILE\n",
};

constexpr message_texts<std::string_view> chinese = {
    .program = "oil_drop：",
    .at_line = "第 {} 行：",
    .not_a_number = "不是数字：{}",
    .split_drop = "这一组的平衡电压在第 {} 行；是否少了或多了一个读数？",
    .left_out = "（未写入表格）",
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
    .try_help = "请尝试执行“oil_drop --help”来获取更多信息。",
    .usage = "用法：oil_drop [--csv] [文件]...\n"
        "      oil_drop drops.txt\n"
        "      oil_drop --csv class/*.txt > class.csv\n"
        "      oil_drop.exe --csv *.txt > class.csv（Windows，在“命令提示符”中）\n"
        "油滴实验（静态平衡法）中，对每一个油滴，本程序询问油滴静止时的平衡电压（伏）\n"
        "和油滴下落固定距离所用的时间（秒），然后给出油滴的电荷、所带元电荷的个数以及\n"
        "每个元电荷的电荷值。\n"
        "\n"
        "按给出的顺序逐个单独读取每个文件，消息会指出文件名和行号（s01.txt:3:）。\n"
        "没有给出文件，或者文件为 - 时，读取标准输入。\n"
        "\n"
        "在每个提示后输入读数并按回车，也可以把两个读数输入在同一行，中间用空格分开。\n"
        "小数请用小数点。在终端按 Ctrl-D（在 Windows 控制台按 Ctrl-Z 再按回车），或读到\n"
        "文件末尾时，输入结束。\n"
        "\n"
        "读数是一个完整的词：不整个是一个数的词（例如 18,6、20s 或 1.2.3）连同所在行\n"
        "的其余部分一起被拒绝；如果这一组的平衡电压也在这一行，它也一并作废。以 # 开头\n"
        "的词开始一段注释。\n"
        "\n"
        "从文件读入时，一行最多写一组读数：读数更多的行，或者下落时间之后有被拒绝的词\n"
        "的行，连同这一组一起被拒绝。第一个数之前的行，如果每个词都含有字母，而没有数\n"
        "字、反斜杠或控制字符（例如 U/V t/s），就是表头，会被跳过。如果一组的电压和时\n"
        "间分在两行，而其中一行还有别的读数，程序会给出提示，这一组也不写进表格。只有\n"
        "没有给出任何消息、并且每个输入都在两组读数之间结束时，退出状态才是 0；有无法\n"
        "识别的选项时为 2；否则为 1。\n"
        "\n"
        "      --csv      不写对话，改为写出供电子表格使用的表格，每组一行；给出文件\n"
        "                 时，第一列是每一行所属的文件\n"
        "  -h, --help     显示此帮助信息并退出\n"
        "      --version  显示版本信息并退出\n"
        "      --         把其后的每个参数都当作文件\n",
};

// Each language's table, in the order of `language`.
constexpr struct {
    language which;
    const message_texts<std::string_view>& texts;
} translations[] = {
    {language::english, english},
    {language::chinese, chinese},
};

constexpr std::size_t placeholders(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find("{}", at)) != text.npos; at += 2)
        ++count;
    return count;
}

// Each table in its place, with every text, each with the "{}" that English's has; and a
// language goes beyond ASCII exactly where a text of its table does.
constexpr bool all_written()
{
    for (std::size_t i = 0; i < std::size(translations); ++i) {
        if (static_cast<std::size_t>(translations[i].which) != i)
            return false;
        bool beyond_ascii = false;
        for (const auto field : message_fields<std::string_view>) {
            const std::string_view text = translations[i].texts.*field;
            if (text.empty() || placeholders(text) != placeholders(english.*field))
                return false;
            for (const char c : text)
                beyond_ascii |= static_cast<unsigned char>(c) >= 0x80;
        }
        if (beyond_ascii != languages[i].beyond_ascii)
            return false;
    }
    return std::size(translations) == language_count;
}
static_assert(all_written(), "each language must have a table, in order, with each message's text "
                             "and its {}, and say whether it goes beyond ASCII");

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
    const message_texts<std::string_view>& table = translations[static_cast<std::size_t>(lang)].texts;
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

std::string fill(std::string_view text, std::string_view value)
{
    std::string filled;
    for (std::size_t at; (at = text.find("{}")) != text.npos; text.remove_prefix(at + 2))
        filled.append(text.substr(0, at)).append(value);
    return filled.append(text);
}

bool failed(std::streambuf& buffer, const messages& said, std::string& reason)
{
    errno = 0;
    if (buffer.pubsync() != -1)
        return false;
    reason = errno != 0 ? fill(said.reason, std::strerror(errno)) : std::string();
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
