#include "charsets.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform.hpp"
#include "unicode.hpp"

namespace {

// What a valid character is shown as: controls, invisible and private-use characters only
// escaped. A private-use character has no glyph to show, and in GB18030 its bytes may hold a C1
// control's, as A1 9B does.
word_character character(std::size_t length, char32_t code)
{
    const bool control = code < 0x20 || (code >= 0x7f && code <= 0x9f);
    const bool private_use = in_range(code, 0xe000, 0xf8ff) || code >= 0xf0000;
    return {.length = length,
            .valid = true,
            .hidden = control || private_use || is_invisible(code),
            .full_width = is_full_width(code),
            .code = code};
}

word_character no_character(std::size_t length)
{
    return {.length = length, .valid = false, .hidden = true, .full_width = false, .code = 0};
}

word_character utf8_character_at(std::string_view rest)
{
    const utf8_character c = decode_utf8(rest);
    if (c.status != utf8_status::valid)
        return no_character(c.length);
    return character(c.length, c.code);
}

// GB18030 has one byte for ASCII, two for GBK's characters (lead 81 to FE, then 40 to 7E or 80
// to FE) and four for the rest of Unicode (lead, 30 to 39, 81 to FE, 30 to 39). Which of these
// are characters, and which, the system's converter says; a piece that it rejects is shown
// escaped whole.
word_character gb18030_character_at(std::string_view rest)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
    std::size_t length = 0;
    if (rest.size() >= 2 && in_range(at(0), 0x81, 0xfe) &&
        (in_range(at(1), 0x40, 0x7e) || in_range(at(1), 0x80, 0xfe)))
        length = 2;
    else if (rest.size() >= 4 && in_range(at(0), 0x81, 0xfe) && in_range(at(1), 0x30, 0x39) &&
             in_range(at(2), 0x81, 0xfe) && in_range(at(3), 0x30, 0x39))
        length = 4;
    else
        return no_character(1);
    std::string utf8;
    if (!gb_to_utf8("GB18030", rest.substr(0, length), utf8) || utf8.empty())
        return no_character(length);
    const utf8_character c = decode_utf8(utf8);
    if (c.status != utf8_status::valid || c.length != utf8.size())
        return no_character(length);
    return character(length, c.code);
}

}  // namespace

word_character character_at(std::string_view rest, charset set)
{
    const auto lead = static_cast<unsigned char>(rest[0]);
    if (lead < 0x80)
        return character(1, lead);
    switch (set) {
    case charset::utf8:
        return utf8_character_at(rest);
    case charset::ascii:
        return no_character(1);
    default:
        return gb18030_character_at(rest);
    }
}

namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) ==
                      std::toupper(static_cast<unsigned char>(b));
           });
}

}  // namespace

charset charset_of(std::string_view codeset)
{
    // Windows names its ANSI code pages so: 65001 is UTF-8, 936 GBK and 54936 GB18030.
    if (starts_with_ignoring_case(codeset, "UTF-8") || starts_with_ignoring_case(codeset, "UTF8") ||
        codeset == "CP65001")
        return charset::utf8;
    if (codeset == "CP54936")
        return charset::gb18030;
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
    return set == charset::gb2312 ? "GB2312" : set == charset::gbk ? "GBK" : "GB18030";
}

std::size_t words_between_spaces(std::string_view text, charset set, std::string_view* words, std::size_t room,
                                 bool& comment)
{
    comment = false;
    std::size_t count = 0, start = 0;
    const auto add = [&](std::size_t end) {
        if (end > start && count <= room && !comment) {
            comment = text[start] == '#';
            if (!comment && count++ < room)
                words[count - 1] = text.substr(start, end - start);
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const word_character c = character_at(text.substr(at), set);
        if (!c.valid)
            return 0;
        if (c.code == 0x3000) {
            add(at);
            start = at + c.length;
        }
        at += c.length;
    }
    add(text.size());
    return count;
}
