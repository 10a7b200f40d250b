#include "texts.hpp"

#include <algorithm>
#include <cctype>

#include "unicode.hpp"

namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) ==
                      std::toupper(static_cast<unsigned char>(b));
           });
}

bool in_range(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// One character at the start of `rest`: its length in bytes, 0 when `rest` does not begin with a
// whole character of the set. Sets `control` for the C1 controls U+0080 to U+009F.
std::size_t utf8_length(std::string_view rest, bool& control)
{
    const utf8_character c = decode_utf8(rest);
    if (c.status != utf8_status::valid)
        return 0;
    control = c.code >= 0x80 && c.code <= 0x9f;
    return c.length;
}

// The same for the GB family. GB2312 (EUC-CN) has two-byte characters of bytes A1 to FE, and
// leaves 80 to 9F to the C1 controls. GBK widens their range; GB18030 adds four-byte forms, which
// begin at U+0080, so that the first 32 of them are the C1 controls.
std::size_t gb_length(std::string_view rest, charset set, bool& control)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
    if (rest.size() < 2)
        return 0;
    if (set == charset::gb2312)
        return in_range(at(0), 0xa1, 0xf7) && in_range(at(1), 0xa1, 0xfe) ? 2 : 0;
    if (!in_range(at(0), 0x81, 0xfe))
        return 0;
    if (in_range(at(1), 0x40, 0x7e) || in_range(at(1), 0x80, 0xfe))
        return 2;
    if (set != charset::gb18030 || rest.size() < 4 || !in_range(at(1), 0x30, 0x39) ||
        !in_range(at(2), 0x81, 0xfe) || !in_range(at(3), 0x30, 0x39))
        return 0;
    const unsigned index = (at(0) - 0x81) * 12600u + (at(1) - 0x30) * 1260u +
                           (at(2) - 0x81) * 10u + (at(3) - 0x30);
    // The four-byte forms of U+0080 to U+FFFF, and those of U+10000 to U+10FFFF.
    if (index > 39419 && (index < 189000 || index > 1237575))
        return 0;
    control = index < 32;
    return 4;
}

}  // namespace

charset charset_of(std::string_view codeset)
{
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

bool locale_wants_utf8(bool terminal, std::string_view codeset)
{
    const charset set = charset_of(codeset);
    return terminal && (set == charset::utf8 || set == charset::ascii);
}

std::string shown_word(std::string_view word, charset set)
{
    std::string shown;
    std::size_t i = 0;
    while (i < word.size()) {
        const auto byte = static_cast<unsigned char>(word[i]);
        bool control = false;
        std::size_t length = 1;
        if (byte >= 0x80)
            length = set == charset::utf8    ? utf8_length(word.substr(i), control)
                     : set == charset::ascii ? 0
                                             : gb_length(word.substr(i), set, control);
        if (length == 0 || byte < 0x20 || byte == 0x7f)
            length = 1, control = true;
        if (i + length > shown_length)
            break;
        for (const char c : word.substr(i, length)) {
            static constexpr char hex[] = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(c);
            if (control)
                shown += {'\\', 'x', hex[b >> 4], hex[b & 0xf]};
            else if (length == 1 && c == '\\')  // not the second byte of a GB character
                shown += "\\\\";
            else
                shown += c;
        }
        i += length;
    }
    if (i < word.size())
        shown += "...";
    return shown;
}

namespace {

bool is_full_width(std::string_view character, charset set)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    if (set == charset::utf8)
        return character.size() == 3 &&
               ((at(0) == 0xef && at(1) == 0xbc && at(2) >= 0x81) ||
                (at(0) == 0xef && at(1) == 0xbd && at(2) <= 0x9e) ||
                (at(0) == 0xe3 && at(1) == 0x80 && at(2) <= 0x82));
    // In the GB family: row A3 but its yen sign, the dollar sign in row A1, and the ideographic
    // space, comma and full stop at the start of row A1.
    return character.size() == 2 &&
           ((at(0) == 0xa3 && at(1) >= 0xa1 && at(1) != 0xa4) || (at(0) == 0xa1 && at(1) == 0xe7) ||
            (at(0) == 0xa1 && at(1) <= 0xa3));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

hint hint_for(std::string_view word, charset set, bool after_number)
{
    bool comma = false;
    for (std::size_t i = 0; i < word.size();) {
        bool control = false;
        std::size_t length = 1;
        if (static_cast<unsigned char>(word[i]) >= 0x80)
            length = set == charset::utf8    ? utf8_length(word.substr(i), control)
                     : set == charset::ascii ? 0
                                             : gb_length(word.substr(i), set, control);
        length = std::max<std::size_t>(length, 1);
        if (is_full_width(word.substr(i, length), set))
            return hint::full_width;
        comma |= word[i] == ',' && ((i == 0 && after_number) || (i > 0 && is_digit(word[i - 1])) ||
                                    (i + 1 < word.size() && is_digit(word[i + 1])));
        i += length;
    }
    return comma ? hint::comma : hint::none;
}
