#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "charsets.hpp"
#include "dialogue_grammar.hpp"
#include "shown_word.hpp"

// The grammar of the dialogue's messages on standard error.

namespace {

const messages english = messages_in(language::english, charset::utf8);
const messages english_at_console = messages_in(language::english, charset::utf8, true);

// A shown word: escapes well formed, no raw control byte, and between escapes only whole
// printable characters of the set (for UTF-8, no C1 control either).
void check_shown(std::string_view shown, charset typed)
{
    if (shown.empty())
        fail("empty shown word", shown);
    if (shown.ends_with("..."))
        shown.remove_suffix(3);
    std::string run;
    for (std::size_t i = 0; i <= shown.size(); ++i) {
        if (i == shown.size() || shown[i] == '\\') {
            // Read in the set it is shown in, as a terminal of that set reads it.
            for (std::size_t at = 0; at < run.size();) {
                const word_character c = character_at(std::string_view(run).substr(at), typed);
                if (!c.valid || c.hidden)
                    fail("unescaped bytes that are no printable character", shown);
                at += c.length;
            }
            run.clear();
            if (i == shown.size())
                break;
            const std::string_view rest = shown.substr(i + 1);
            if (rest.starts_with('\\'))
                i += 1;
            else if (rest.size() >= 3 && rest[0] == 'x' && std::isxdigit(rest[1]) &&
                     std::isxdigit(rest[2]))
                i += 3;
            else
                fail("bad escape", shown.substr(i));
            continue;
        }
        const auto byte = static_cast<unsigned char>(shown[i]);
        if (byte < 0x20 || byte == 0x7f || (typed == charset::ascii && byte >= 0x80))
            fail("raw control or unknown byte in a message", shown);
        if (typed == charset::utf8 && byte == 0xc2 && i + 1 < shown.size() &&
            static_cast<unsigned char>(shown[i + 1]) < 0xa0)
            fail("raw C1 control in a message", shown);
        if (typed == charset::gb2312 && byte >= 0x80 && byte <= 0xa0)
            fail("raw C1 control in a message", shown);
        // A GB character's second byte may be a backslash: take the character whole.
        std::size_t length = 1;
        if (typed != charset::utf8 && typed != charset::ascii && byte >= 0x81 &&
            i + 1 < shown.size())
            length = shown[i + 1] >= '0' && shown[i + 1] <= '9' ? 4 : 2;
        run += shown.substr(i, length);
        i += length - 1;
    }
}

long long take_line_number(std::string_view& text)
{
    long long line = 0;
    for (; !text.empty() && text[0] >= '0' && text[0] <= '9'; text.remove_prefix(1))
        line = line * 10 + (text[0] - '0');
    return line;
}

// "line N: " when lines are numbered: N counts from 1, never goes down, and stays within the input.
void check_line(std::string_view& text, bool numbered, long long& last, long long lines)
{
    if (!numbered)
        return;
    expect(text, "line ", "no line number");
    const long long line = take_line_number(text);
    expect(text, ": ", "bad line number");
    if (line < 1 || line < last || line > lines)
        fail("line number out of order or beyond the input", text);
    last = line;
}

// A whole number, up to what follows it.
bool take_count(std::string_view& text, long long& count)
{
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    count = take_line_number(text);
    return true;
}

// `pattern` up to its second {} or its end, its first {} a whole number, taken into `count`.
bool take_filled(std::string_view& text, std::string_view pattern, long long& count)
{
    const std::size_t hole = pattern.find("{}");
    const std::size_t next = pattern.find("{}", hole + 2);
    std::string_view rest = text;
    if (!take(rest, pattern.substr(0, hole)) || !take_count(rest, count) ||
        !take(rest, pattern.substr(hole + 2, next == pattern.npos ? pattern.npos : next - hole - 2)))
        return false;
    text = rest;
    return true;
}

// The voltage lost with a line, if named: on a line before it, and only where lines are numbered.
void take_voltage_lost(std::string_view& text, bool numbered, long long last)
{
    const std::size_t hole = english.voltage_lost.find("{}");
    if (!take(text, std::string_view(english.voltage_lost).substr(0, hole)))
        return;
    const long long voltage_line = take_line_number(text);
    expect(text, std::string_view(english.voltage_lost).substr(hole + 2), "bad note of a lost voltage");
    if (!numbered || voltage_line < 1 || voltage_line >= last)
        fail("a lost voltage's line out of place", text);
}

// The rest of a message about a file's line as a whole, after "line N: ": one that holds too
// many readings, or one alone, or the cells of a table's line. Only where lines are numbered.
bool take_line_message(std::string_view& text, bool numbered, long long last)
{
    if (!numbered)
        return false;
    long long count = 0, named = 0;
    if (take_filled(text, english.crowded_line, count)) {
        if (count < 3)
            fail("a crowded line of fewer than three readings", text);
        take_voltage_lost(text, numbered, last);
        if (!take(text, english.drop_number_hint))
            take(text, english.heading_hint);
    } else if (take_filled(text, english.two_readings, count)) {
        if (count != 2)
            fail("a line of a reading a line with other than two readings", text);
        take_voltage_lost(text, numbered, last);
    } else if (take_filled(text, english.cell_count, count)) {
        if (!take_count(text, named) || count == named || named < 2 || named > 16)
            fail("bad count of a line's cells", text);
    } else if (!take(text, english.lone_reading) && !take(text, english.empty_cell)) {
        return false;
    }
    expect(text, "\n", "bad message about a line");
    return true;
}

// The rest of a message that shows a word, after "line N: ": a remark beside the readings, a
// column in another unit, a heading of the time first, or labels mixed. Removes it from `text`, its shown word left in `shown`.
bool take_shown_message(std::string_view& text, std::string_view& shown)
{
    const std::string& labels = english.hints[static_cast<std::size_t>(hint::labels)];
    for (const auto& [pattern, hinted] : {std::pair{&english.remark_cell, false}, std::pair{&english.wrong_unit, false},
                                          std::pair{&english.time_first, false}, std::pair{&english.labels_mixed, true}}) {
        const std::size_t hole = pattern->find("{}");
        const std::string_view before = std::string_view(*pattern).substr(0, hole);
        const std::string after = pattern->substr(hole + 2) + (hinted ? labels : std::string()) + "\n";
        const std::size_t end = text.find('\n');
        if (end == text.npos || !text.starts_with(before) || !text.substr(0, end + 1).ends_with(after))
            continue;
        shown = text.substr(before.size(), end + 1 - before.size() - after.size());
        text.remove_prefix(end + 1);
        return true;
    }
    return false;
}

// The message for a drop that the end of the input cut off, last, with its voltage's line when
// lines are numbered; removed from `text`.
bool take_lost_drop(std::string_view& text, bool numbered, long long lines)
{
    const std::string end = english.lost_drop + "\n";
    if (!text.ends_with(end))
        return false;
    const std::size_t start = text.find_last_of('\n', text.size() - end.size()) + 1;
    std::string_view message = text.substr(start);
    expect(message, english.program, "no message for the lost drop");
    long long any = 0;
    check_line(message, numbered, any, lines);
    expect(message, end, "bad message for the lost drop");
    text.remove_suffix(text.size() - start);
    return true;
}

}  // namespace

std::size_t check_errors(std::string_view text, bool inside_drop, charset typed, bool numbered,
                         long long lines, const std::vector<answer>& answers, bool in_table)
{
    long long last = 1;
    if (inside_drop && !take_lost_drop(text, numbered, lines))
        fail("no message for the lost drop", text);
    std::size_t rejections = 0;
    const std::string_view reject_message = std::string_view(english.not_a_number).substr(0, english.not_a_number.find("{}"));
    auto next_impossible = std::find_if(answers.begin(), answers.end(), impossible);
    while (!text.empty()) {
        expect(text, english.program, "unexpected message");
        // An impossible drop is named at its voltage's line, which may come before the last named.
        std::string_view after_line = text;
        long long voltage_line = 1;
        check_line(after_line, numbered, voltage_line, lines);
        if (next_impossible != answers.end() && take_impossible(after_line, *next_impossible, in_table)) {
            text = after_line;
            next_impossible = std::find_if(next_impossible + 1, answers.end(), impossible);
            continue;
        }
        check_line(text, numbered, last, lines);
        ++rejections;
        std::string_view shown;
        if (take_line_message(text, numbered, last))
            continue;
        if (take_shown_message(text, shown)) {
            check_shown(shown, typed);
            continue;
        }
        expect(text, reject_message, "unexpected message");
        const std::size_t end = text.find('\n');
        if (end == text.npos)
            fail("message without a line end", text);
        std::string_view line = text.substr(0, end);
        for (const messages* said : {&english, &english_at_console})
            for (const std::string& hint : said->hints)
                if (!hint.empty() && line.ends_with(hint))
                    line.remove_suffix(hint.size());
        if (line.size() > 4 * shown_length + 3)
            fail("shown word too long", line);
        check_shown(line, typed);
        text.remove_prefix(end + 1);
    }
    if (next_impossible != answers.end())
        fail("results that cannot be a drop's, and no message says so", text);
    return rejections;
}
