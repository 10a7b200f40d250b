/*
 * Turns choices drawn from `pick` into the text of one voltage or time, kept with the value it
 * stands for. number_typed spells the number in ASCII, reads its value from that, and only then
 * widens characters; reading_on_line puts a label, sign, gaps and unit around it, while
 * reading_in_cell adds at most a unit. All draws come from the one `choices`, so their order is
 * part of the result: moving one changes what the same bytes make.
 */
#include <cstdlib>
#include <string>
#include <string_view>

#include "class_file_grammar.hpp"
#include "typed_word.hpp"  // kept_length
#include "unicode.hpp"

// The forms of one reading, as students type them.

namespace {

constexpr std::string_view ideographic_space = "\u3000";

std::string digits(choices& pick, unsigned count)
{
    std::string text;
    for (unsigned i = 0; i < count; ++i)
        text += static_cast<char>('0' + pick.pick(10));
    return text;
}

// The full-width form of an ASCII character, as a Chinese input method types it: U+FF01 to
// U+FF5E are ASCII's ! to ~.
std::string full_width(char c)
{
    // Takes only ! to ~, where adding 0xfee0 lands in the full-width block: '5', 0x35, becomes
    // U+FF15, three bytes in UTF-8.
    char bytes[4];
    return std::string(bytes, encode_utf8(static_cast<char32_t>(c) + 0xfee0, bytes));
}

constexpr std::string_view voltage_labels[] = {"U", "u", "V", "v", "voltage", "Voltage", "VOLTAGE",
                                               "电压", "平衡电压", "平衡电压voltage"};
constexpr std::string_view time_labels[] = {"t", "T", "time", "Time", "TIME", "时间", "下落时间", "下落时间time"};
constexpr std::string_view signs[] = {"=", ":", "：", "＝"};
constexpr std::string_view volts[] = {"V", "v", "伏", "伏特"};
constexpr std::string_view seconds[] = {"s", "S", "秒"};

std::string_view unit_of(choices& pick, reading_kind kind)
{
    return kind == reading_kind::voltage ? pick.one_of(volts) : pick.one_of(seconds);
}

// Nothing, or a gap between a reading's words: blanks, or U+3000, which also parts words.
std::string gap(choices& pick)
{
    switch (pick.pick(4)) {
    case 0: return "";
    case 1: return " ";
    case 2: return std::string(ideographic_space);
    }
    return " \t";
}

}  // namespace

reading_made number_typed(choices& pick, bool wide)
{
    std::string ascii;
    const unsigned sign = pick.pick(10);
    ascii += sign == 8 ? "+" : sign == 9 ? "-" : "";
    // Each part in turn, so that the same bytes make the same number whatever the compiler.
    const auto part = [&](std::string_view before, unsigned least, unsigned more) {
        ascii += before;
        ascii += digits(pick, least + pick.pick(more));
    };
    switch (pick.pick(6)) {
    case 0: part("", 1, 3); break;
    case 1:
        part("", 1, 3);
        part(".", 1, 3);
        break;
    case 2: part(".", 1, 3); break;
    case 3:
        part("", 1, 3);
        ascii += '.';
        break;
    case 4: {
        constexpr std::string_view exponents[] = {"e", "E", "e+", "e-", "E-"};
        part("", 1, 1);
        // May leave a bare point before the exponent, as in "5.e3", since this part can have no
        // digits.
        if (pick.pick(2))
            part(".", 0, 4);
        part(pick.one_of(exponents), 1, 2);
        break;
    }
    default:  // more digits than a double holds
        part("", 1, 8);
        part(".", 8, 12);
    }
    // The value is read before any widening, so "１.5" and "1.5" both carry 1.5.
    reading_made made{.text = {}, .value = std::strtod(ascii.c_str(), nullptr)};
    const unsigned how = wide ? pick.pick(3) : 0;  // in ASCII, in full width, or each character either
    for (const char c : ascii)
        made.text += how == 1 || (how == 2 && pick.pick(2)) ? full_width(c) : std::string(1, c);
    return made;
}

reading_made reading_on_line(choices& pick, reading_kind kind, bool labelled, bool wide, bool after_time)
{
    std::string before;
    if (labelled) {
        before = kind == reading_kind::voltage ? pick.one_of(voltage_labels) : pick.one_of(time_labels);
        // V is both a label and a unit; after a time, this setting keeps a lone V joined to its
        // sign, "V=" and not "V =", and then no gap is drawn either.
        const bool lone_v = held_back.voltage_label_apart && after_time && (before == "V" || before == "v");
        before += lone_v ? "" : gap(pick);
        before += pick.one_of(signs);
        before += gap(pick);
    }
    reading_made made = number_typed(pick, wide);
    made.text.insert(0, before);
    switch (pick.pick(4)) {
    case 0: break;
    case 1: made.text += unit_of(pick, kind); break;
    case 2:
        made.text += pick.pick(2) ? " " : ideographic_space;
        made.text += unit_of(pick, kind);
        break;
    default: made.text += "\t " + std::string(unit_of(pick, kind));
    }
    return made;
}

reading_made reading_in_cell(choices& pick, reading_kind kind, bool wide)
{
    reading_made made = number_typed(pick, wide);
    if (pick.pick(3) == 2)
        made.text += unit_of(pick, kind);
    return made;
}

std::string blanks(choices& pick, bool ideographic)
{
    constexpr std::string_view runs[] = {" ", "  ", "\t", " \t "};
    constexpr std::string_view ideographic_runs[] = {"\u3000", "\u3000\u3000", " \u3000 ", "\u3000 "};
    if (!ideographic || pick.pick(3) < 2)
        return std::string(pick.one_of(runs));
    // When held back, only the first two runs can come up, those of U+3000 alone with no ASCII
    // space beside it.
    return std::string(ideographic_runs[pick.pick(held_back.ideographic_word ? 2 : 4)]);
}

bool words_fit(std::string_view line)
{
    for (std::size_t at = 0; at < line.size();) {
        // Only a space or tab ends a word here, so U+3000 counts towards its length, three bytes
        // each. Without a further blank the word runs to the end of the line.
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        // Lengths are in bytes, and a word of exactly kept_length is already too long.
        if (end - at >= kept_length)
            return false;
        at = end + 1;
    }
    return true;
}
