#include "unicode.hpp"

#include <algorithm>
#include <iterator>
#include <span>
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

using code_range = std::pair<char32_t, char32_t>;

constexpr code_range escaped[] = {
#include "escaped_characters.inc"
};

constexpr code_range letters[] = {
#include "letters.inc"
};

constexpr code_range digits[] = {
#include "digits.inc"
};

// Sorted and apart, as the search below needs.
constexpr bool sorted_and_apart(std::span<const code_range> table)
{
    return std::adjacent_find(table.begin(), table.end(),
                              [](auto a, auto b) { return b.first <= a.second + 1; }) == table.end();
}
static_assert(sorted_and_apart(escaped) && sorted_and_apart(letters) && sorted_and_apart(digits));

bool in_table(std::span<const code_range> table, char32_t code)
{
    const auto after = std::upper_bound(table.begin(), table.end(), code,
                                        [](char32_t c, const code_range& range) { return c < range.first; });
    return after != table.begin() && code <= std::prev(after)->second;
}

}  // namespace

bool is_invisible(char32_t code) { return in_table(escaped, code); }

bool is_full_width(char32_t code)
{
    return in_range(code, 0xff01, 0xff5e) || in_range(code, 0x3000, 0x3002);
}

bool is_letter(char32_t code)
{
    if (code < 0x80)  // most words' characters, without the search
        return (code | 0x20) >= 'a' && (code | 0x20) <= 'z';
    return in_table(letters, code);
}

bool is_digit_of_any_script(char32_t code)
{
    if (code < 0x80)
        return is_digit(code);
    return in_table(digits, code);
}
