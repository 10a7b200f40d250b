#include "texts.hpp"

#include <algorithm>
#include <cctype>

#include "charsets.hpp"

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

std::string shown_word(std::string_view word, charset set) { return shown_word(word, set, set); }

std::string shown_word(std::string_view word, charset set, charset shown_in)
{
    std::string shown;
    std::size_t i = 0;
    while (i < word.size()) {
        word_character c = character_at(word.substr(i), set);
        if (c.length == 0 || (c.length > 1 && set != shown_in))
            c = {c.length == 0 ? 1 : c.length, true, false};
        if (i + c.length > shown_length)
            break;
        for (const char byte : word.substr(i, c.length)) {
            static constexpr char hex[] = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(byte);
            if (c.hidden)
                shown += {'\\', 'x', hex[b >> 4], hex[b & 0xf]};
            else if (c.length == 1 && byte == '\\')  // not the second byte of a GB character
                shown += "\\\\";
            else
                shown += byte;
        }
        i += c.length;
    }
    if (i < word.size())
        shown += "...";
    return shown;
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

hint hint_for(std::string_view word, charset set, bool after_number)
{
    bool comma = false;
    for (std::size_t i = 0; i < word.size();) {
        const word_character c = character_at(word.substr(i), set);
        if (c.full_width)
            return hint::full_width;
        comma |= word[i] == ',' && ((i == 0 && after_number) || (i > 0 && is_digit(word[i - 1])) ||
                                    (i + 1 < word.size() && is_digit(word[i + 1])));
        i += c.length > 0 ? c.length : 1;
    }
    return comma ? hint::comma : hint::none;
}
