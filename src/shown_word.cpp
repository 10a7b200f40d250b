#include "shown_word.hpp"

#include <algorithm>

#include "platform.hpp"
#include "unicode.hpp"

namespace {

void escape(std::string& shown, std::string_view bytes)
{
    static constexpr char hex[] = "0123456789abcdef";
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        shown += {'\\', 'x', hex[b >> 4], hex[b & 0xf]};
    }
}

// Adds the valid, visible character `c` in `shown_in`; false where `shown_in` cannot hold it. A
// backslash is doubled, unless `plain_backslash`, as in a Windows path.
bool add_shown(std::string& shown, const word_character& c, charset shown_in, bool plain_backslash)
{
    if (c.code < 0x80) {
        shown += c.code == '\\' && !plain_backslash ? "\\\\" : std::string(1, static_cast<char>(c.code));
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
    if (!is_gb(shown_in) || !utf8_to_gb(codeset_name(shown_in), character, gb) || gb.size() < 2)
        return false;
    shown += gb;
    return true;
}

std::string shown_as(std::string_view word, charset set, charset shown_in, std::size_t length,
                     bool plain_backslash)
{
    std::string shown;
    std::size_t i = 0;
    while (i < word.size()) {
        const word_character c = character_at(word.substr(i), set);
        if (i + c.length > length)
            break;
        const std::string_view bytes = word.substr(i, c.length);
        if (!c.valid || c.hidden || !add_shown(shown, c, shown_in, plain_backslash))
            escape(shown, bytes);
        i += c.length;
    }
    if (i < word.size())
        shown += "...";
    return shown;
}

}  // namespace

std::string shown_word(std::string_view word, charset set, charset shown_in)
{
    return shown_as(word, set, shown_in, shown_length, false);
}

std::string shown_name(std::string_view name, charset set, charset shown_in)
{
    // As nearly every name is: printable ASCII is itself in every character set.
    if (std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        return std::string(name);
    return shown_as(name, set, shown_in, name.size(), true);
}
