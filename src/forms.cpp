#include "forms.hpp"

#include <algorithm>
#include <span>
#include <string_view>

#include "number.hpp"
#include "unicode.hpp"

namespace {

using text = std::u32string_view;

// Longer words are no reading that a student types, and are refused rather than read.
constexpr std::size_t longest_word = 128;

// A word's characters, its full-width forms of a number read as ASCII.
struct decoded {
    char32_t characters[longest_word];
    std::size_t length = 0;
    text all() const { return {characters, length}; }
};

// Only what a number is written with, so that 。，、 never pass for a point or a separator; the
// parentheses only in a column's name, where （V） says what (V) says.
char32_t read_as_ascii(char32_t code, bool parentheses)
{
    const bool read = in_range(code, 0xff10, 0xff19) || code == 0xff0e || code == 0xff0b || code == 0xff0d ||
                      code == 0xff45 || code == 0xff25 || (parentheses && (code == 0xff08 || code == 0xff09));
    return read ? code - 0xfee0 : code;  // U+FF01 to U+FF5E are ASCII's ! to ~
}

// False for bytes that are no character in `set`, or a word too long.
bool decode(std::string_view word, charset set, bool parentheses, decoded& out)
{
    if (word.size() > longest_word)
        return false;
    while (!word.empty()) {
        const word_character c = character_at(word, set);
        if (!c.valid)
            return false;
        out.characters[out.length++] = read_as_ascii(c.code, parentheses);
        word.remove_prefix(c.length);
    }
    return true;
}

char32_t folded(char32_t c) { return in_range(c, 'A', 'Z') ? c - 'A' + 'a' : c; }

// Whether `a` is `b`, ASCII letters in either case; `b` is written in lower case.
bool same(text a, text b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char32_t x, char32_t y) { return folded(x) == y; });
}

bool starts_with(text a, text prefix) { return same(a.substr(0, prefix.size()), prefix); }

bool is_sign(char32_t c) { return c == '=' || c == ':' || c == 0xff1a || c == 0xff1d; }

bool is_blank(char32_t c) { return c == ' ' || c == '\t'; }

text trimmed(text t)
{
    while (!t.empty() && is_blank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && is_blank(t.back()))
        t.remove_suffix(1);
    return t;
}

// Any of `names`, in either case.
bool any_of(text t, std::span<const text> names)
{
    return std::any_of(names.begin(), names.end(), [t](text name) { return same(t, name); });
}

constexpr text volts[] = {U"v", U"伏", U"伏特"};
constexpr text seconds[] = {U"s", U"秒"};
// Both micro signs: U+03BC, which a Chinese input method types, and U+00B5, a keyboard's.
constexpr text scaled_units[] = {U"mv", U"kv", U"毫伏", U"千伏", U"ms", U"min", U"h", U"us", U"\u03bcs",
                                 U"\u00b5s", U"毫秒", U"分", U"分钟", U"小时"};

unit_kind unit_of(text t)
{
    return any_of(t, volts) ? unit_kind::volt
           : any_of(t, seconds) ? unit_kind::second
           : any_of(t, scaled_units) ? unit_kind::scaled : unit_kind::none;
}

struct reading_label {
    text name;
    reading_name reading;
};

// The prompts' own labels last: a column's name is one of the others.
constexpr reading_label labels[] = {
    {U"u", reading_name::voltage},   {U"v", reading_name::voltage},  {U"voltage", reading_name::voltage},
    {U"电压", reading_name::voltage}, {U"平衡电压", reading_name::voltage}, {U"t", reading_name::time},
    {U"time", reading_name::time},   {U"时间", reading_name::time},  {U"下落时间", reading_name::time},
    {U"平衡电压voltage", reading_name::voltage}, {U"下落时间time", reading_name::time},
};
constexpr std::span<const reading_label> column_labels = std::span(labels).first(9);

const reading_label* longest_label(text t, std::span<const reading_label> list)
{
    const reading_label* found = nullptr;
    for (const reading_label& label : list)
        if (starts_with(t, label.name) && (!found || label.name.size() > found->name.size()))
            found = &label;
    return found;
}

// One piece of a word between ideographic spaces, not empty.
bool read_part(text piece, word_part& part)
{
    part = {};
    std::size_t at = 0;
    // A label only before a sign, or alone; but V alone is the volt.
    if (const reading_label* label = longest_label(piece, labels)) {
        const std::size_t end = label->name.size();
        if (end < piece.size() ? is_sign(piece[end]) : label->name != U"v") {
            part.label = label->reading;
            at = end;
        }
    }
    if (at < piece.size() && is_sign(piece[at])) {
        part.sign = true;
        ++at;
    }
    char ascii[longest_word];
    std::size_t length = 0;
    for (; at + length < piece.size() && piece[at + length] < 0x80; ++length)
        ascii[length] = static_cast<char>(piece[at + length]);
    const number_scan scan = scan_number({ascii, length});
    if (scan.at != number_scan::part::start) {
        // 1e, 5eV, a lone point or sign: begun, but no number, and never guessed at.
        if (!scan.complete())
            return false;
        part.has_number = true;
        part.number.assign(ascii, scan.length);
        at += scan.length;
    }
    if (at == piece.size())
        return true;
    if (at > 0 && !part.has_number)  // a unit only after a number, or alone
        return false;
    part.unit = unit_of(piece.substr(at));
    return part.unit != unit_kind::none;
}

// The unit that a column's name ends in, after the name and its index: /V, (V), [V], or none (an
// empty `unit`). False where it is malformed.
bool unit_part(text rest, text& unit)
{
    rest = trimmed(rest);
    unit = {};
    if (rest.empty())
        return true;
    const char32_t open = rest.front();
    const char32_t close = open == '(' ? U')' : open == '[' ? U']' : U'\0';
    if (open != '/' && close == U'\0')
        return false;
    rest.remove_prefix(1);
    if (close != U'\0') {
        if (rest.empty() || rest.back() != close)
            return false;
        rest.remove_suffix(1);
    }
    unit = trimmed(rest);
    return !unit.empty();
}

column_kind reading_column(text rest, reading_name reading)
{
    if (reading == reading_name::time) {  // t1, t_2, 时间3
        const bool underscore = !rest.empty() && rest.front() == '_';
        std::size_t digits = underscore ? 1 : 0;
        while (digits < rest.size() && is_digit(rest[digits]))
            ++digits;
        if (underscore && digits == 1)
            return column_kind::unknown;
        rest.remove_prefix(digits);
    }
    text unit;
    if (!unit_part(rest, unit))
        return column_kind::unknown;
    const column_kind kind = reading == reading_name::voltage ? column_kind::voltage : column_kind::time;
    if (unit.empty())
        return kind;
    const unit_kind found = unit_of(unit);
    if (found == unit_kind::none)
        return column_kind::unknown;
    const unit_kind right = reading == reading_name::voltage ? unit_kind::volt : unit_kind::second;
    return found == right ? kind : column_kind::wrong_unit;
}

// This program's own table's other columns, and what students' tables hold beside the readings:
// a drop's number, a count, a charge, a remark.
constexpr text own_columns[] = {U"file", U"line", U"electric_charge", U"number", U"electron"};
constexpr text passed_columns[] = {U"序号", U"编号", U"no", U"no.", U"drop", U"油滴", U"n", U"电子数",
                                   U"电荷数", U"电荷", U"备注", U"note", U"remark"};

bool is_ascii_letter(char32_t c) { return in_range(folded(c), 'a', 'z'); }

}  // namespace

std::size_t read_parts(std::string_view word, charset set, word_part* parts, std::size_t room)
{
    decoded characters;
    if (!decode(word, set, false, characters))
        return 0;
    const text all = characters.all();
    std::size_t count = 0;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find(U'\u3000', start);
        if (end == text::npos)
            end = all.size();
        if (end > start) {
            if (count == room || !read_part(all.substr(start, end - start), parts[count]))
                return 0;
            ++count;
        }
        start = end + 1;
    }
    return count;
}

column_kind column_named(std::string_view name, charset set)
{
    decoded characters;
    if (!decode(name, set, true, characters))
        return column_kind::unknown;
    const text all = trimmed(characters.all());
    if (const reading_label* label = longest_label(all, column_labels)) {
        const column_kind kind = reading_column(all.substr(label->name.size()), label->reading);
        if (kind != column_kind::unknown)
            return kind;
    }
    if (any_of(all, own_columns))
        return column_kind::own;
    if (any_of(all, passed_columns))
        return column_kind::passed;
    // A charge may say its unit, q/C or q(C); only in letters, so that no more is read of it.
    text unit;
    const bool charge = starts_with(all, U"q") && unit_part(all.substr(1), unit) &&
                        std::all_of(unit.begin(), unit.end(), is_ascii_letter);
    return charge ? column_kind::passed : column_kind::unknown;
}
