/*
 * Builds the two marked copies of a text piece by piece, so that both stand for the same
 * characters, and drives decode_input over raw bytes cut at chosen places.
 */
#include "saved_input.hpp"

#include <algorithm>
#include <vector>

#include "unicode.hpp"

saved_text saved_with_marks(std::string_view text, bool big_endian)
{
    saved_text saved{"\xef\xbb\xbf", big_endian ? "\xfe\xff" : "\xff\xfe"};
    const auto put = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xff);
        saved.utf16 += big_endian ? std::string{high, low} : std::string{low, high};
    };
    while (!text.empty()) {
        const utf8_character c = decode_utf8(text);
        if (c.status == utf8_status::valid) {
            saved.utf8 += text.substr(0, c.length);
            char16_t units[2];
            std::for_each(units, encode_utf16(c.code, units), put);
        } else {
            char bytes[4];
            saved.utf8.append(bytes, encode_utf8(replacement_character, bytes));
            // Any byte gives a unit from D800 to D8FF, for example FF gives D8FF. No low surrogate
            // can follow, as a valid character never starts with one, so the unit stays unpaired.
            put(static_cast<char16_t>(0xd800 + static_cast<unsigned char>(text[0])));
        }
        text.remove_prefix(c.length);
    }
    return saved;
}

std::string read_through(input_text& text, std::string_view raw, std::string_view sizes)
{
    std::string all;
    std::vector<char> out;
    for (std::size_t i = 0, next = 0;; ++next) {
        // A byte 0A in `sizes` asks for 1 + 10 % 9 = 2 bytes.
        const std::size_t size =
            sizes.empty() ? raw.size() : 1 + static_cast<unsigned char>(sizes[next % sizes.size()]) % 9;
        const std::string_view piece = raw.substr(std::min(i, raw.size()), size);
        i += piece.size();
        out.resize(text_room(piece.size()));
        all.append(out.data(), decode_input(text, piece, out.data()));
        // Tested after decoding, because the empty piece is what tells the decoder that the input
        // has ended.
        if (piece.empty())
            return all;
    }
}
