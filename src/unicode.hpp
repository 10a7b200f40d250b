#pragma once

#include <cstddef>
#include <string_view>

// UTF-8 and UTF-16, with one rule for what is not UTF-8: Unicode's "maximal subpart" practice.
// A byte that can begin no character (80 to C1, F5 to FF) is invalid alone; a lead byte with
// the bytes after it that can still continue it, but are not a whole character, form one invalid
// piece. The second byte's range excludes overlong forms, surrogates and values beyond U+10FFFF.

inline constexpr char32_t replacement_character = 0xfffd;

enum class utf8_status { valid, invalid, cut };

// What begins a byte range: a character (`code` and its `length`), an invalid piece of `length`
// bytes, or the `length` bytes of a character that the end of the range cuts off, which the next
// bytes may complete.
struct utf8_character {
    utf8_status status;
    char32_t code;
    std::size_t length;
};

// Whether `value` lies in [low, high]: a byte, a unit or a code point.
constexpr bool in_range(char32_t value, char32_t low, char32_t high) { return value >= low && value <= high; }

// An ASCII digit, in a character of any type, or EOF.
constexpr bool is_digit(auto c) { return c >= '0' && c <= '9'; }

// `bytes` must not be empty.
utf8_character decode_utf8(std::string_view bytes);

// The one to four bytes of `code`, a code point other than a surrogate, written at `out`;
// returns their end.
char* encode_utf8(char32_t code, char* out);

bool is_high_surrogate(char32_t unit);
bool is_low_surrogate(char32_t unit);

// The code point of a surrogate pair.
char32_t decode_utf16(char16_t high, char16_t low);

// The one unit or the surrogate pair of `code`, a code point other than a surrogate, written at
// `out`; returns their end.
char16_t* encode_utf16(char32_t code, char16_t* out);

// Characters that show as nothing, or as a plain space, or that reorder a line, as the Unicode
// Character Database gives them: the default-ignorable code points (among them the tag
// characters, the variation selectors and the Hangul fillers), the spaces other than U+0020, the
// format characters, the line and paragraph separators, and the noncharacters. A word that holds
// one must show it escaped, not raw. The controls and the private-use characters are not here:
// charsets.cpp escapes them too. The table is src/escaped_characters.inc, which
// tools/escaped_characters.py writes.
bool is_invisible(char32_t code);

// The full-width forms of ASCII and the ideographic space, comma and full stop, which a Chinese
// input method types in its full-width mode.
bool is_full_width(char32_t code);

// A letter of any script, Latin, Chinese, Ethiopic or another, as the Unicode Character Database
// has it: the general categories Lu, Ll, Lt, Lm and Lo. It is what a word of a heading such as
// "U/V", "电压(V)" or "voltage,time" holds. A combining mark, a digit of any script, a sign or a
// punctuation mark is none, so that a word needs a letter besides its marks. The table is
// src/letters.inc, which tools/letters.py writes.
bool is_letter(char32_t code);

// A decimal digit of any script, ASCII, full-width, Arabic-Indic, Devanagari, Khmer or another: the
// general category Nd. A word that holds one is no word of a heading, as a drop's line typed in
// another script's digits, with its units, is not. The table is src/digits.inc, which
// tools/digits.py writes.
bool is_digit_of_any_script(char32_t code);
