/*
 * Maps codeset names to character sets, picks the dialogue's texts for a set, and deals with
 * rejected words: how to show one and what hint to give. Both of the latter walk the word a
 * character at a time through character_at and move on by the length it gives, so bytes that form
 * no character are passed over too. Showing escapes them, while the hint sees them as code 0.
 */
#include "texts.hpp"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "charsets.hpp"
#include "platform.hpp"
#include "unicode.hpp"

namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
{
    // The size is tested first because std::equal reads as many characters of `text` as `prefix`
    // has. The casts are needed as toupper takes no negative char.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) ==
                      std::toupper(static_cast<unsigned char>(b));
           });
}

}  // namespace

charset charset_of(std::string_view codeset)
{
    // Names are compared by their beginning, so a suffix does no harm: "gb18030-2000" still gives
    // gb18030. An empty or unknown name ends as ascii.
    if (starts_with_ignoring_case(codeset, "UTF-8") || starts_with_ignoring_case(codeset, "UTF8"))
        return charset::utf8;
    // glibc names the family GB2312, GBK and GB18030; other systems also say EUC-CN or CP936.
    if (starts_with_ignoring_case(codeset, "GB2312") || starts_with_ignoring_case(codeset, "EUC-CN"))
        return charset::gb2312;
    if (starts_with_ignoring_case(codeset, "GBK") || starts_with_ignoring_case(codeset, "CP936"))
        return charset::gbk;
    if (starts_with_ignoring_case(codeset, "GB18030"))
        return charset::gb18030;
    return charset::ascii;
}

bool is_gb(charset set)
{
    return set == charset::gb2312 || set == charset::gbk || set == charset::gb18030;
}

std::string_view codeset_name(charset set)
{
    // Every set but the first two gets "GB18030", even utf8 and ascii, so ask is_gb first, as
    // add_shown does.
    return set == charset::gb2312 ? "GB2312" : set == charset::gbk ? "GBK" : "GB18030";
}

const texts& texts_for(charset set, bool terminal)
{
    return set == charset::utf8 || (set == charset::ascii && terminal) ? utf8_texts : gbk_texts;
}

std::string shown_word(std::string_view word, charset set) { return shown_word(word, set, set); }

namespace {

void escape(std::string& shown, std::string_view bytes)
{
    static constexpr char hex[] = "0123456789abcdef";
    for (const char byte : bytes) {
        // Without the cast a byte from 80 up could be negative where char is signed, and index
        // before the digits. Byte 1b becomes \x1b.
        const auto b = static_cast<unsigned char>(byte);
        shown += {'\\', 'x', hex[b >> 4], hex[b & 0xf]};
    }
}

// Adds the valid, visible character `c` in `shown_in`; false where `shown_in` cannot hold it.
bool add_shown(std::string& shown, const word_character& c, charset shown_in)
{
    if (c.code < 0x80) {
        shown += c.code == '\\' ? "\\\\" : std::string(1, static_cast<char>(c.code));
        return true;
    }
    char utf8[4];
    const std::string_view character(utf8, static_cast<std::size_t>(encode_utf8(c.code, utf8) - utf8));
    if (shown_in == charset::utf8) {
        shown += character;
        return true;
    }
    // GBK's one byte beyond ASCII, 80 for the euro sign, is a C1 control's on a terminal.
    std::string gb;
    // The tests run in this order so that the conversion is tried only for a GB set. `shown` is
    // untouched on failure, which lets the caller escape the character's bytes instead.
    if (!is_gb(shown_in) || !utf8_to_gb(codeset_name(shown_in), character, gb) || gb.size() < 2)
        return false;
    shown += gb;
    return true;
}

}  // namespace

std::string shown_word(std::string_view word, charset set, charset shown_in)
{
    std::string shown;
    std::size_t i = 0;
    while (i < word.size()) {
        const word_character c = character_at(word.substr(i), set);
        // The limit counts bytes of `word`, not of what is shown, which escapes make longer. With
        // 39 bytes taken, a character of three is left out whole, as 42 > 40, and the dots follow;
        // a word of exactly 40 bytes is shown without them.
        if (i + c.length > shown_length)
            break;
        const std::string_view bytes = word.substr(i, c.length);
        if (!c.valid || c.hidden || !add_shown(shown, c, shown_in))
            escape(shown, bytes);
        i += c.length;
    }
    if (i < word.size())
        shown += "...";
    return shown;
}

namespace {

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

char32_t lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

bool one_of(std::u32string_view word, std::initializer_list<std::u32string_view> words)
{
    return std::any_of(words.begin(), words.end(), [&](std::u32string_view w) { return w == word; });
}

// A number's characters, holding a digit and ending in one or a point, or nothing; then a unit.
bool is_number_with_unit(std::u32string_view word)
{
    // The unit starts at the first character that no number has: "5.2kv" splits into "5.2" and
    // "kv". A plain "500" has no such character, and the npos test must come first, since substr
    // would throw on it. "+v" fails for want of a digit, and "5ev" because its number ends in e.
    const std::size_t unit = word.find_first_not_of(U"0123456789+-.e");
    const std::u32string_view number = word.substr(0, unit);
    return unit != word.npos &&
           (number.empty() || (number.find_first_of(U"0123456789") != number.npos &&
                               (is_digit(number.back()) || number.back() == '.'))) &&
           one_of(word.substr(unit), {U"v", U"mv", U"kv", U"s", U"ms", U"\u4f0f", U"\u4f0f\u7279",
                                      U"\u79d2", U"\u6beb\u79d2"});  // 伏, 伏特, 秒, 毫秒
}

}  // namespace

hint hint_for(std::string_view word, charset set, bool typed_here)
{
    // A word is kept to kept_length bytes, so few characters; ASCII letters in lower case.
    std::u32string codes;
    bool full_width = false;
    for (std::size_t i = 0; i < word.size();) {
        const word_character c = character_at(word.substr(i), set);
        full_width |= c.full_width;
        // A piece that is no character becomes 0, which matches no word, digit or comma below.
        codes += c.valid ? lower(c.code) : 0;
        i += c.length;
    }
    if (typed_here && one_of(codes, {U"q", U"quit", U"exit", U"\u9000\u51fa", U"\u7ed3\u675f"}))
        return hint::end_of_input;  // 退出, 结束
    if (full_width)
        return hint::full_width;
    if (is_number_with_unit(codes))
        return hint::unit;
    // Either neighbour will do: "3,5" and ",5" get the hint, "a,b" does not. "3,5v" comes here
    // too, because its part from the comma on is no known unit.
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == ',' && ((i > 0 && is_digit(codes[i - 1])) ||
                                (i + 1 < codes.size() && is_digit(codes[i + 1]))))
            return hint::comma;
    return hint::none;
}
