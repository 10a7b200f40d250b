/*
 * Converts single characters between code points and UTF-8 or UTF-16, and sorts code points into
 * classes by ranges. The decoder reports how many bytes it used, even for an invalid piece, so a
 * caller can step through any text by adding up lengths. The encoders write no terminating zero
 * and check neither the room at `out` nor the code point.
 */
#include "unicode.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

utf8_character decode_utf8(std::string_view bytes)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned lead = at(0);
    if (lead < 0x80)
        return {.status = utf8_status::valid, .code = lead, .length = 1};
    std::size_t length = 0;
    // Narrowed below for four lead bytes. After e0, for example, a second byte under a0 would give
    // a code below U+0800, which two bytes can hold; after ed, one above 9f would give a
    // surrogate.
    unsigned low = 0x80, high = 0xbf;  // of the second byte
    if (in_range(lead, 0xc2, 0xdf))
        length = 2;
    else if (in_range(lead, 0xe0, 0xef))
        length = 3, low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
    else if (in_range(lead, 0xf0, 0xf4))
        length = 4, low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
    else
        return {.status = utf8_status::invalid, .code = replacement_character, .length = 1};
    // Keeps the lead byte's payload: for a length of 3 the mask is 0f. So e4 bc 8f starts as 4,
    // becomes 13c and ends as U+4F0F.
    char32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        // Must come before at(i), which would read past the end. A piece is cut only if all the
        // bytes it has were in range.
        if (i == bytes.size())
            return {.status = utf8_status::cut, .code = replacement_character, .length = i};
        // The offending byte is not part of the piece, so it is decoded afresh next: e4 41 gives
        // an invalid piece of length 1, then the letter A.
        if (!in_range(at(i), low, high))
            return {.status = utf8_status::invalid, .code = replacement_character, .length = i};
        code = code << 6 | (at(i) & 0x3f);
        low = 0x80, high = 0xbf;
    }
    return {.status = utf8_status::valid, .code = code, .length = length};
}

char* encode_utf8(char32_t code, char* out)
{
    // The limits are what 7, 11 and 16 bits of payload can hold.
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xc0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xe0 | code >> 12);
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3f));
        *out++ = static_cast<char>(0x80 | (code & 0x3f));
    } else {
        *out++ = static_cast<char>(0xf0 | code >> 18);
        *out++ = static_cast<char>(0x80 | (code >> 12 & 0x3f));
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3f));
        *out++ = static_cast<char>(0x80 | (code & 0x3f));
    }
    return out;
}

bool is_high_surrogate(char32_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool is_low_surrogate(char32_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

char32_t decode_utf16(char16_t high, char16_t low)
{
    // Each unit carries ten bits: d83d de00 gives 10000 + f400 + 200 = U+1F600. The units are not
    // checked, so test them with the two functions above first.
    return 0x10000 + ((high - 0xd800u) << 10) + (low - 0xdc00u);
}

char16_t* encode_utf16(char32_t code, char16_t* out)
{
    // The low unit needs no subtraction, as 0x10000 has none of the ten lowest bits.
    if (code >= 0x10000) {
        *out++ = static_cast<char16_t>(0xd800 + ((code - 0x10000) >> 10));
        *out++ = static_cast<char16_t>(0xdc00 + (code & 0x3ff));
    } else {
        *out++ = static_cast<char16_t>(code);
    }
    return out;
}

namespace {

constexpr std::pair<char32_t, char32_t> escaped[] = {
#include "escaped_characters.inc"
};
// Sorted and apart, as the search below needs.
static_assert(std::adjacent_find(std::begin(escaped), std::end(escaped), [](auto a, auto b) {
                  // Ranges that merely touch are refused as well: 5 to 7 followed by 8 to 9 must
                  // be written as one.
                  return b.first <= a.second + 1;
              }) == std::end(escaped));

}  // namespace

bool is_invisible(char32_t code)
{
    // Finds the first range that begins after `code`, so only the one before it can hold the code.
    // If there is none before it, the code lies below the whole table.
    const auto after = std::upper_bound(std::begin(escaped), std::end(escaped), code,
                                        [](char32_t c, const auto& range) { return c < range.first; });
    return after != std::begin(escaped) && code <= std::prev(after)->second;
}

bool is_full_width(char32_t code)
{
    return in_range(code, 0xff01, 0xff5e) || in_range(code, 0x3000, 0x3002);
}

bool is_letter(char32_t code)
{
    // Setting bit 0x20 folds capitals onto small letters. The neighbours stay out: @ becomes 60,
    // just below a, and [ becomes 7b, just above z.
    if (code < 0x80)
        return (code | 0x20) >= 'a' && (code | 0x20) <= 'z';
    // The letters' blocks of the scripts in use, without the digits and signs that some of them
    // hold: Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic, the scripts of India and South-East
    // Asia, Georgian, Hangul, kana, bopomofo, the CJK ideographs and the full-width Latin letters.
    static constexpr std::pair<char32_t, char32_t> letters[] = {
        {0x00aa, 0x00aa}, {0x00b5, 0x00b5}, {0x00ba, 0x00ba}, {0x00c0, 0x00d6}, {0x00d8, 0x00f6},
        {0x00f8, 0x02af}, {0x0370, 0x0373}, {0x0376, 0x0377}, {0x037b, 0x037d}, {0x0386, 0x0386},
        {0x0388, 0x03ff}, {0x0400, 0x0481}, {0x048a, 0x052f}, {0x0531, 0x0556}, {0x0561, 0x0587},
        {0x05d0, 0x05ea}, {0x0620, 0x064a}, {0x066e, 0x06d3}, {0x0904, 0x0939}, {0x0985, 0x09b9},
        {0x0a05, 0x0a39}, {0x0a85, 0x0ab9}, {0x0b05, 0x0b39}, {0x0b85, 0x0bb9}, {0x0c05, 0x0c39},
        {0x0c85, 0x0cb9}, {0x0d05, 0x0d3a}, {0x0e01, 0x0e30}, {0x0e81, 0x0eb0}, {0x10a0, 0x10ff},
        {0x1100, 0x11ff}, {0x1e00, 0x1fbc}, {0x3041, 0x3096}, {0x30a1, 0x30fa}, {0x3105, 0x312f},
        {0x3131, 0x318e}, {0x3400, 0x4dbf}, {0x4e00, 0x9fff}, {0xac00, 0xd7a3}, {0xf900, 0xfaff},
        {0xff21, 0xff3a}, {0xff41, 0xff5a}, {0x20000, 0x3134f},
    };
    // Every range is tried in turn, so the search does not depend on their order. The gaps count:
    // U+00D7 and U+00F7, the times and division signs, fall between Latin ranges.
    for (const auto& [low, high] : letters)
        if (in_range(code, low, high))
            return true;
    return false;
}
