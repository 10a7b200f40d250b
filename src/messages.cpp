/*
 * Holds the wording of the program's messages in each language, and turns one language's table
 * into strings ready for a given character set. The tables are views of UTF-8 literals checked at
 * compile time, so a missing text or a differing number of {} stops the build. At run time
 * messages_in copies a table field by field, converts it where needed, and then picks the hints
 * out of the converted copy. The remaining functions write such texts to a stream and find the
 * system's reason when an output buffer cannot be flushed.
 */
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
    .crowded_line = "{} readings on one line; a line holds a drop's voltage and its fall time",
    .lone_reading = "one reading on this line, where each line holds a drop's voltage and its fall time; the drop was lost",
    .two_readings = "{} readings on one line, where each line holds one reading",
    .voltage_lost = "; the voltage on line {} was lost with them",
    .cell_count = "{} cells on this line, where the heading names {}",
    .empty_cell = "an empty cell where the heading names a reading",
    .remark_cell = "a remark beside the readings: {}; the drop was not computed",
    .wrong_unit = "the column {} is not in volts or seconds; the readings must be in volts and seconds, and no line below it was read",
    .time_first = "the heading names the fall time before the voltage, but {} names no column; no line below it was read",
    .labels_mixed = "one reading labelled and the other not, or one named twice: {}",
    .drop_number_hint = " (is the first column a drop number? name the columns in a heading line, as in No voltage time)",
    .heading_hint = " (name the columns in a heading line, as in voltage time1 time2)",
    .swapped_hint = " (are the voltage and the fall time swapped? the voltage comes first, in volts, then the time, in seconds)",
    .remark_hint = " (the drop was not computed; a remark goes after #)",
    .labels_hint = " (label both readings, each once, as in U=200 t=20, or neither)",
    .end_hint = " (to end the input, press Ctrl-D)",
    .end_hint_console = " (to end the input, press Ctrl-Z, then Enter)",
    .full_width_hint = " (switch the input method to half-width characters)",
    .unit_hint = " (write the voltage in volts and the fall time in seconds, as in 200 or 200V, 20 or 20s)",
    .comma_hint = " (separate the readings with blanks and write a decimal with a point, or name the columns in a heading line)",
    .points_hint = " (a reading has one decimal point; separate the readings with blanks)",
    .lost_drop = "input ended before this voltage's fall time; the drop was lost",
    .impossible_drop = "this cannot be a drop's charge: {}",
    .no_fall_time = "a fall time must be more than 0 s",
    .no_voltage = "no drop hangs still at 0 V",
    .reading_not_a_number = "a reading is not a number",
    .below_one_charge = "it is less than half an elementary charge, and every drop carries at least one",
    .beyond_count = "it is too large to count its elementary charges",
    .no_row = " (it has no row in the table)",
    .no_drop_in_file = "{}: no drop in this file",
    .read_error = "read error on standard input",
    .file_read_error = "read error on {}",
    .input_is_output = "input file is output file",
    .write_error = "write error on standard output",
    .reason = ": {}",
    .unknown_option = "unrecognized option '{}'",
    .options_conflict = "--svg cannot be given with --csv or --summary",
    .picture_to_terminal = "the picture is SVG text for a file: redirect it, as in oil_drop --svg drops.txt > drops.svg",
    .close_window = "press Enter to close this window",
    .try_help = "Try 'oil_drop --help'.",
    .usage = english_usage,
};

// The {} are filled from left to right, so a translation must name its values in the same order as
// the English text. In cell_count, the values 3 and 2 mean three cells under a heading of two
// columns in both tables. The build compares only how many {} there are, not what they stand for,
// so a sentence that swaps them would compile and mislead.
constexpr message_texts<std::string_view> chinese = {
    .program = "oil_drop：",
    .at_line = "第 {} 行：",
    .not_a_number = "不是数字：{}",
    .crowded_line = "一行中有 {} 个读数；一行只应写一组读数：平衡电压和下落时间",
    .lone_reading = "这一行只有一个读数，而本文件每行写一组读数（平衡电压和下落时间）；这一组读数丢失",
    .two_readings = "一行中有 {} 个读数，而本文件每行只写一个读数",
    .voltage_lost = "；第 {} 行的平衡电压随之丢失",
    .cell_count = "这一行有 {} 个单元格，而标题行有 {} 列",
    .empty_cell = "标题行写明为读数的一列中，这一行的单元格是空的",
    .remark_cell = "读数旁有备注：{}；这一组没有计算",
    .wrong_unit = "“{}”一列的单位不是伏特或秒；读数必须以伏特和秒为单位，其下各行均未读取",
    .time_first = "标题行中下落时间写在平衡电压之前，但“{}”不是可识别的列名；其下各行均未读取",
    .labels_mixed = "一个读数带标签而另一个不带，或同一读数写了两次：{}",
    .drop_number_hint = "（第一列是不是油滴的序号？请在标题行中写明各列，例如：序号 电压 时间）",
    .heading_hint = "（请在标题行中写明各列，例如：电压 时间1 时间2）",
    .swapped_hint = "（平衡电压和下落时间是否写反了？先写平衡电压（伏特），再写下落时间（秒））",
    .remark_hint = "（这一组没有计算；备注请写在 # 之后）",
    .labels_hint = "（两个读数要么都加标签、各写一次，例如 U=200 t=20，要么都不加）",
    .end_hint = "（要结束输入，请按 Ctrl-D）",
    .end_hint_console = "（要结束输入，请先按 Ctrl-Z 再按回车）",
    .full_width_hint = "（请把输入法切换到半角字符）",
    .unit_hint = "（平衡电压请以伏特、下落时间请以秒为单位，例如 200 或 200V，20 或 20s）",
    .comma_hint = "（读数之间请用空格分开，小数请用小数点；或者在标题行中写明各列）",
    .points_hint = "（一个读数只有一个小数点；读数之间请用空格分开）",
    .lost_drop = "输入在这个平衡电压的下落时间之前结束，这一组读数丢失",
    .impossible_drop = "这不可能是油滴的电荷：{}",
    .no_fall_time = "下落时间必须大于 0 秒",
    .no_voltage = "平衡电压为 0 伏时，油滴不会静止",
    .reading_not_a_number = "有一个读数不是数",
    .below_one_charge = "它不到半个元电荷，而每个油滴至少带一个元电荷",
    .beyond_count = "它太大，无法数出元电荷的个数",
    .no_row = "（表中没有这一行）",
    .no_drop_in_file = "{}：这个文件中没有油滴",
    .read_error = "读取标准输入出错",
    .file_read_error = "读取“{}”出错",
    .input_is_output = "输入文件是输出文件",
    .write_error = "写入标准输出出错",
    .reason = "：{}",
    .unknown_option = "无法识别的选项“{}”",
    .options_conflict = "--svg 不能与 --csv 或 --summary 同时给出",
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
        // Starts afresh for each table: one byte of 0x80 or more in any text is enough to set it.
        bool beyond_ascii = false;
        for (const auto field : message_fields<std::string_view>)
            for (const char c : translations[i].table.*field)
                beyond_ascii |= static_cast<unsigned char>(c) >= 0x80;
        // Fails in both directions: a plain table marked as beyond ASCII is refused as well. The
        // flag must be exact because messages_in converts only the languages that have it, and
        // readable falls back to English by it.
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
    // A pointer to the field rather than the text itself, so that one list serves every language
    // and character set. It is null where the hint has no words, and must be tested before use.
    std::string_view message_texts<std::string_view>::*text;
} hint_texts[] = {
    {hint::none, nullptr},
    {hint::end_of_input, &message_texts<std::string_view>::end_hint},
    {hint::full_width, &message_texts<std::string_view>::full_width_hint},
    {hint::unit, &message_texts<std::string_view>::unit_hint},
    {hint::comma, &message_texts<std::string_view>::comma_hint},
    {hint::points, &message_texts<std::string_view>::points_hint},
    {hint::swapped, &message_texts<std::string_view>::swapped_hint},
    {hint::drop_number, &message_texts<std::string_view>::drop_number_hint},
    {hint::heading, &message_texts<std::string_view>::heading_hint},
    {hint::remark, &message_texts<std::string_view>::remark_hint},
    {hint::labels, &message_texts<std::string_view>::labels_hint},
};

// Compares each entry's enumerator with its position, then the length with hint_count. Together
// these prove that each hint is listed exactly once: hint::comma, for example, must have the value
// 4, as it stands fifth. A hint added to the enumeration without an entry here stops the build.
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
    // The two lists of fields are matched by position, so both instantiations of message_fields
    // must keep one order. The result is null for a field that the list does not hold, and the
    // callers apply it without a test: a field used in hint_texts has to be in message_fields too.
    for (std::size_t i = 0; i < std::size(message_fields<std::string_view>); ++i)
        if (message_fields<std::string_view>[i] == field)
            return message_fields<std::string>[i];
    return nullptr;
}

}  // namespace

// Builds the strings of one language for output in one character set. Only a GB set brings about a
// conversion; for any other the UTF-8 bytes are copied unchanged, so callers pass the language
// through readable first. If one text cannot be converted, the half-filled result is dropped and
// English is built instead. That call goes no deeper, since English is never converted, and its
// `in` then says English, which tells the caller that the language changed.
messages messages_in(language lang, charset set, bool ctrl_z_ends)
{
    // Indexing by the enumerator relies on the order of translations, which all_written has
    // checked.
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
    // Runs after the loop above because it copies from `said`, where the texts are already
    // converted, and not from the table.
    for (const auto& [which, text] : hint_texts)
        if (text != nullptr)
            said.hints[static_cast<std::size_t>(which)] = said.*field_of(text);
    // Has to follow the hint loop, which would otherwise put the Ctrl-D wording back.
    if (ctrl_z_ends)
        said.hints[static_cast<std::size_t>(hint::end_of_input)] = said.end_hint_console;
    return said;
}

// Flushes the buffer and returns true if that fails. `reason` is written only on failure, in the
// form of said.reason, such as ": No space left on device", ready to be appended to a message.
bool failed(std::streambuf& buffer, const messages& said, std::string& reason)
{
    // Cleared first, so that an error left by an earlier call is not given as the reason. If it is
    // still 0 after a failure, the reason is empty.
    errno = 0;
    if (buffer.pubsync() != -1)
        return false;
    reason = errno != 0 ? fill(said.reason, {std::strerror(errno)}) : std::string();
    return true;
}

// Writes one whole line, prefixed with the program's name, and flushes it at once. The result is
// false if the stream had failed before or fails now.
bool say(std::ostream& err, const messages& said, std::string_view text)
{
    err << said.program << text << '\n';
    return static_cast<bool>(err.flush());
}

void say_write_error(std::ostream& out, std::ostream& err, const messages& said)
{
    std::string reason;
    // Called for the reason alone, by flushing once more; its result is not needed. If this flush
    // succeeds, `reason` stays empty and the message goes out without one.
    failed(*out.rdbuf(), said, reason);
    say(err, said, said.write_error + reason);
}
