#include "dialogue_grammar.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "charsets.hpp"
#include "shown_word.hpp"

[[noreturn]] void fail(const char* what, std::string_view near)
{
    std::fprintf(stderr, "%s near \"%.*s\"\n", what, static_cast<int>(near.size()), near.data());
    std::abort();
}

namespace {

const messages english = messages_in(language::english, charset::utf8);
const messages english_at_console = messages_in(language::english, charset::utf8, true);

bool take(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

void expect(std::string_view& text, std::string_view prefix, const char* what)
{
    if (!take(text, prefix))
        fail(what, text);
}

bool take_digits(std::string_view& text)
{
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    text.remove_prefix(n);
    return n > 0;
}

// A number as the default stream format writes it, then a line end.
void take_number(std::string_view& text, bool integer)
{
    const std::string_view start = text;
    take(text, "-");
    if (integer ? !take_digits(text)
                : !(take(text, "inf") || take(text, "nan") ||
                    (take_digits(text) && (!take(text, ".") || take_digits(text)) &&
                     (!(take(text, "e+") || take(text, "e-")) || take_digits(text)))))
        fail("not a number", start);
    if (!take(text, "\n"))
        fail("number not ended by a line end", start);
}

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

// The rest of a message about a drop split across lines, after "line N: ": the voltage's line,
// before N. Only where lines are numbered.
bool take_split_drop(std::string_view& text, bool numbered, long long last)
{
    const std::size_t hole = english.split_drop.find("{}");
    if (!take(text, std::string_view(english.split_drop).substr(0, hole)))
        return false;
    const long long voltage_line = take_line_number(text);
    expect(text, std::string_view(english.split_drop).substr(hole + 2), "bad note of a split drop");
    expect(text, "\n", "bad note of a split drop");
    if (!numbered || voltage_line < 1 || voltage_line >= last)
        fail("a split drop's voltage line out of place", text);
    return true;
}

// The rest of a message about a line of a file that holds too many readings, after "line N: ":
// three or more, and perhaps the hint of a drop-number column.
bool take_crowded_line(std::string_view& text, bool numbered)
{
    const std::size_t hole = english.crowded_line.find("{}");
    const std::string_view before = std::string_view(english.crowded_line).substr(0, hole);
    if (!numbered || !text.starts_with(before) || text.substr(before.size()).empty() ||
        text[before.size()] < '0' || text[before.size()] > '9')
        return false;
    text.remove_prefix(before.size());
    if (take_line_number(text) < 3)
        fail("a crowded line of fewer than three readings", text);
    expect(text, std::string_view(english.crowded_line).substr(hole + 2), "bad note of a crowded line");
    take(text, english.drop_number_hint);
    expect(text, "\n", "bad note of a crowded line");
    return true;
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

std::pair<std::size_t, bool> check_output(std::string_view text)
{
    std::size_t again = 0;
    for (;;) {
        expect(text, shown_labels.voltage, "expected the voltage prompt");
        while (take(text, shown_labels.voltage))
            ++again;
        if (text.empty())
            return {again, false};
        expect(text, shown_labels.time, "expected the time prompt");
        while (take(text, shown_labels.time))
            ++again;
        if (text.empty())
            return {again, true};
        if (text.starts_with(shown_labels.voltage)) {  // a bad word took the voltage with it
            ++again;
            continue;
        }
        expect(text, shown_labels.electric_charge, "expected the charge");
        take_number(text, false);
        expect(text, shown_labels.number, "expected the count");
        take_number(text, true);
        expect(text, shown_labels.electron, "expected the charge per elementary charge");
        take_number(text, false);
    }
}

std::size_t check_errors(std::string_view text, bool inside_drop, charset typed, bool numbered,
                         long long lines)
{
    long long last = 1;
    if (inside_drop && !take_lost_drop(text, numbered, lines))
        fail("no message for the lost drop", text);
    std::size_t rejections = 0;
    const std::string_view reject_message = std::string_view(english.not_a_number).substr(0, english.not_a_number.find("{}"));
    while (!text.empty()) {
        expect(text, english.program, "unexpected message");
        check_line(text, numbered, last, lines);
        if (take_split_drop(text, numbered, last))
            continue;
        if (take_crowded_line(text, numbered)) {
            ++rejections;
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
        ++rejections;
    }
    return rejections;
}
