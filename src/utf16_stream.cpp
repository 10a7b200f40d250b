/*
 * Converts text between UTF-16 and UTF-8 in pieces, the caller's state carrying a character cut at
 * one piece's end into the next call. Input passes through utf16_to_utf8 piece by piece, then
 * end_utf16 once, which writes out a high surrogate still waiting; utf8_of does both for one text.
 * Output passes through utf8_to_utf16, called again from where the last call stopped.
 */
#include "utf16_stream.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "unicode.hpp"

char* utf16_to_utf8(utf16_input& in, std::u16string_view units, char* out)
{
    for (const char16_t u : units) {
        if (in.ended)
            break;
        if (in.high != 0) {
            const char16_t high = std::exchange(in.high, 0);
            // Paired or replaced, the waiting unit becomes a character on this line, so a Ctrl-Z
            // right after it is ordinary text.
            in.line_start = false;
            if (is_low_surrogate(u)) {
                out = encode_utf8(decode_utf16(high, u), out);
                continue;
            }
            // The unit after a lone high surrogate is still handled below: D800 then A gives
            // U+FFFD, then A.
            out = encode_utf8(replacement_character, out);
        }
        if (is_high_surrogate(u)) {
            in.high = u;
        } else if (u == 0x1a && in.line_start && in.ctrl_z_ends) {
            in.ended = true;
        } else {
            out = encode_utf8(is_low_surrogate(u) ? replacement_character : u, out);
            in.line_start = u == u'\n';
        }
    }
    return out;
}

char* end_utf16(utf16_input& in, char* out)
{
    if (std::exchange(in.high, 0) != 0)
        out = encode_utf8(replacement_character, out);
    in.ended = true;
    return out;
}

std::string utf8_of(std::u16string_view units)
{
    std::string text(utf8_room(units.size()), '\0');
    utf16_input whole{.ctrl_z_ends = false};
    char* const end = end_utf16(whole, utf16_to_utf8(whole, units, text.data()));
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

utf16_piece utf8_to_utf16(utf8_output& out, std::string_view bytes, char16_t* units)
{
    // A byte gives at most two units (LF gives CR LF), so half as many bytes fill one write.
    char chunk[console_units / 2];
    // With 3 bytes carried over, at most 2045 new ones fit in the 2048.
    const std::size_t taken = std::min(bytes.size(), std::size(chunk) - out.count);
    const char* const end =
        std::copy_n(bytes.data(), taken, std::copy_n(out.cut, out.count, chunk));
    std::string_view rest(chunk, static_cast<std::size_t>(end - chunk));
    char16_t* next = units;
    while (!rest.empty()) {
        const utf8_character c = decode_utf8(rest);
        if (c.status == utf8_status::cut)
            break;
        rest.remove_prefix(c.length);
        if (c.code == '\n')
            *next++ = u'\r';
        next = encode_utf16(c.code, next);
    }
    out.count = static_cast<std::size_t>(std::copy(rest.begin(), rest.end(), out.cut) - out.cut);
    // The bytes just put in out.cut count as taken, so the caller must not pass them again.
    return {.taken = taken, .count = static_cast<std::size_t>(next - units)};
}
