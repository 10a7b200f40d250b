#include "unicode.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string name(char32_t code)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

}  // namespace

TEST(unicode, decode_utf8_takes_one_character_or_a_maximal_subpart)
{
    using enum utf8_status;
    const struct {
        std::string bytes;
        utf8_status status;
        char32_t code;  // U+FFFD unless valid
        std::size_t length;
    } cases[] = {
        {std::string(1, '\0'), valid, 0, 1},
        {"\x7f", valid, 0x7f, 1},
        {"\xc2\x80", valid, 0x80, 2},
        {"\xdf\xbf", valid, 0x7ff, 2},
        {"\xe0\xa0\x80", valid, 0x800, 3},
        {"\xed\x9f\xbf", valid, 0xd7ff, 3},
        {"\xee\x80\x80", valid, 0xe000, 3},
        {"\xef\xbf\xbf", valid, 0xffff, 3},
        {"\xf0\x90\x80\x80", valid, 0x10000, 4},
        {"\xf0\x9f\x98\x80" "abc", valid, 0x1f600, 4},
        {"\xf4\x8f\xbf\xbf", valid, 0x10ffff, 4},
        // Stray continuation bytes, and bytes that begin nothing.
        {"\x80", invalid, 0xfffd, 1},
        {"\xbf\x80", invalid, 0xfffd, 1},
        {"\xf5\x80\x80\x80", invalid, 0xfffd, 1},
        {"\xf8\x88\x80\x80\x80", invalid, 0xfffd, 1},
        {"\xfe", invalid, 0xfffd, 1},
        {"\xff", invalid, 0xfffd, 1},
        // Overlong forms.
        {"\xc0\x80", invalid, 0xfffd, 1},
        {"\xc1\xbf", invalid, 0xfffd, 1},
        {"\xe0\x9f\xbf", invalid, 0xfffd, 1},
        {"\xf0\x8f\xbf\xbf", invalid, 0xfffd, 1},
        // Surrogates, and beyond U+10FFFF.
        {"\xed\xa0\x80", invalid, 0xfffd, 1},
        {"\xed\xbf\xbf", invalid, 0xfffd, 1},
        {"\xf4\x90\x80\x80", invalid, 0xfffd, 1},
        // A bad byte after a good start ends the invalid piece before it.
        {"\xc3" "a", invalid, 0xfffd, 1},
        {"\xe5\xb9" "a", invalid, 0xfffd, 2},
        {"\xe5\xb9\xc3\xa9", invalid, 0xfffd, 2},
        {"\xf0\x9f\x98" "a", invalid, 0xfffd, 3},
        {"\xf0\x9f\x98\xf0", invalid, 0xfffd, 3},
        // Cut by the end of the bytes: the next ones may complete it.
        {"\xc3", cut, 0xfffd, 1},
        {"\xe0", cut, 0xfffd, 1},
        {"\xe0\xa0", cut, 0xfffd, 2},
        {"\xed\x9f", cut, 0xfffd, 2},
        {"\xf0\x90\x80", cut, 0xfffd, 3},
        {"\xf4\x8f\xbf", cut, 0xfffd, 3},
        // No longer cut once a byte cannot continue it.
        {"\xe0\x80", invalid, 0xfffd, 1},
        {"\xf4\x90", invalid, 0xfffd, 1},
    };
    for (const auto& c : cases) {
        const utf8_character got = decode_utf8(c.bytes);
        EXPECT_EQ(got.status, c.status) << testing::PrintToString(c.bytes);
        EXPECT_EQ(got.code, c.code) << testing::PrintToString(c.bytes);
        EXPECT_EQ(got.length, c.length) << testing::PrintToString(c.bytes);
    }
}

TEST(unicode, surrogate_pairs_at_their_limits)
{
    const struct {
        char32_t code;
        char16_t high, low;
    } cases[] = {
        {0x10000, 0xd800, 0xdc00},
        {0x103ff, 0xd800, 0xdfff},
        {0x10400, 0xd801, 0xdc00},
        {0x1f600, 0xd83d, 0xde00},
        {0x10fc00, 0xdbff, 0xdc00},
        {0x10ffff, 0xdbff, 0xdfff},
    };
    for (const auto& c : cases) {
        char16_t units[2] = {};
        EXPECT_EQ(encode_utf16(c.code, units), units + 2) << name(c.code);
        EXPECT_EQ(units[0], c.high) << name(c.code);
        EXPECT_EQ(units[1], c.low) << name(c.code);
        EXPECT_EQ(decode_utf16(c.high, c.low), c.code) << name(c.code);
        EXPECT_TRUE(is_high_surrogate(c.high) && is_low_surrogate(c.low)) << name(c.code);
        EXPECT_FALSE(is_low_surrogate(c.high) || is_high_surrogate(c.low)) << name(c.code);
    }
    EXPECT_FALSE(is_high_surrogate(0xd7ff) || is_low_surrogate(0xe000));
}

// Every code point: its UTF-8 decodes back to it, with the length that its range gives, and its
// UTF-16 is one unit below U+10000 and a pair above that decodes back to it.
TEST(unicode, every_code_point_goes_there_and_back)
{
    for (char32_t code = 0; code <= 0x10ffff; ++code) {
        if (is_high_surrogate(code) || is_low_surrogate(code))
            continue;
        char bytes[4];
        const std::size_t length = static_cast<std::size_t>(encode_utf8(code, bytes) - bytes);
        const std::size_t wanted = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        const utf8_character back = decode_utf8({bytes, length});
        char16_t units[2];
        const std::size_t count = static_cast<std::size_t>(encode_utf16(code, units) - units);
        const char32_t from_units = count == 1 ? units[0] : decode_utf16(units[0], units[1]);
        if (length != wanted || back.status != utf8_status::valid || back.code != code ||
            back.length != length || count != (code < 0x10000 ? 1u : 2u) || from_units != code)
            FAIL() << name(code);
        for (std::size_t cut = 1; cut < length; ++cut)
            if (decode_utf8({bytes, cut}).status != utf8_status::cut)
                FAIL() << name(code) << " cut after " << cut;
    }
}

// The table from the Unicode Character Database, at its first and last ranges, where a search
// could go wrong, and at characters of each kind that it holds or leaves out.
TEST(unicode, invisible_characters_are_those_of_the_unicode_table)
{
    const struct {
        char32_t code;
        bool invisible;
    } cases[] = {
        {0x0000, false}, {0x0020, false}, {0x0041, false}, {0x009f, false},
        {0x00a0, true},  // no-break space, the first range
        {0x00a1, false},
        {0x034f, true},  // combining grapheme joiner
        {0x115f, true},  // Hangul choseong filler
        {0x2065, true},  // unassigned, but default-ignorable
        {0x3000, true},  // ideographic space
        {0x4e2d, false},
        {0xfe0f, true},  // variation selector-16
        {0xfe10, false},
        {0xfff9, true},  // interlinear annotation anchor
        {0xfffb, true},  // interlinear annotation terminator
        {0xfffc, false}, {0xfffd, false}, {0xfffe, true},
        {0xe0000, true}, {0xe0041, true}, {0xe007f, true},  // tag characters
        {0xe0fff, true}, {0xe1000, false}, {0x10fffd, false},
        {0x10ffff, true},  // the last range
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_invisible(c.code), c.invisible) << name(c.code);
}

// Letters are the Unicode Character Database's general category L, in every script; marks,
// digits of any script, signs, punctuation and spaces are none. At the table's ends too, and
// beside letters that the blocks of a script hold.
TEST(unicode, letters_are_those_of_the_unicode_table)
{
    const struct {
        char32_t code;
        bool letter;
    } cases[] = {
        {0x0000, false}, {0x0040, false}, {0x0041, true}, {0x005a, true}, {0x005b, false},
        {0x0060, false}, {0x0061, true}, {0x007a, true}, {0x007b, false},  // ASCII
        {0x00e9, true}, {0x01c5, true},  // é, ǅ (title case)
        {0x00b7, false},                 // middle dot
        {0x0378, false},                 // unassigned, among Greek letters
        {0x03f6, false},                 // ϶, a sign among Greek letters
        {0x0628, true}, {0x0670, false},  // ب, and a mark that may follow it
        {0x0660, false}, {0x06f0, false}, {0x0966, false}, {0x0e50, false},  // Arabic, Devanagari, Thai digits
        {0x126e, true}, {0x130a, true}, {0x12dc, true},  // Ethiopic ቮ ጊ ዜ
        {0x1361, false}, {0x1369, false},                // Ethiopic word space and digit one
        {0x13a0, true}, {0xab70, true},                  // Cherokee Ꭰ and ꭰ
        {0x1780, true}, {0x17d7, true}, {0x17b6, false}, {0x17e0, false},  // Khmer: letters, a vowel sign, a digit
        {0x1820, true}, {0x1843, true}, {0x1810, false},  // Mongolian: letters, a digit
        {0xa000, true}, {0xa015, true}, {0xa48c, true}, {0xa490, false},  // Yi: syllables, a radical
        {0x3000, false}, {0x3001, false}, {0x3002, false},  // ideographic space, comma, full stop
        {0x3005, true}, {0x3007, false},                    // 々, and 〇, a number
        {0x3042, true}, {0x3099, false}, {0x30a2, true},    // あ, a combining voiced mark, ア
        {0x30fb, false}, {0x30fc, true},                    // ・, and ー, the prolonged sound mark
        {0x3400, true}, {0x4e00, true}, {0x9fff, true}, {0xfa6e, false},  // CJK, and a gap
        {0x20000, true}, {0x2a6e0, false}, {0x3134a, true}, {0x323af, true},  // the last range
        {0xff0c, false}, {0xff10, false}, {0xff19, false},  // full-width ，０９
        {0xff21, true}, {0xff5a, true}, {0xff71, true},     // full-width Ａ ｚ, half-width ｱ
        {0x1d7ce, false},                                   // mathematical bold digit zero
        {0x323b0, false}, {0x10ffff, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_letter(c.code), c.letter) << name(c.code);
}

// Digits are the general category Nd, in every script; numbers of other kinds (Roman numerals,
// superscripts, Ethiopic numerals, 〇) and letters that count (一, 二) are none.
TEST(unicode, digits_of_any_script_are_those_of_the_unicode_table)
{
    const struct {
        char32_t code;
        bool digit;
    } cases[] = {
        {0x002f, false}, {0x0030, true}, {0x0039, true}, {0x003a, false}, {0x0041, false},  // ASCII
        {0x00b2, false},                                                     // ², a superscript
        {0x0660, true}, {0x0669, true}, {0x066a, false}, {0x06f0, true},     // Arabic-Indic
        {0x0966, true}, {0x0e50, true}, {0x17e0, true}, {0x17e9, true},      // Devanagari, Thai, Khmer
        {0x17ea, false}, {0x1040, true}, {0x1810, true},                     // Myanmar, Mongolian
        {0x1369, false}, {0x2160, false}, {0x3007, false}, {0x4e00, false},  // ፩, Ⅰ, 〇, 一
        {0xff10, true}, {0xff19, true}, {0xff1a, false},                     // full-width ０ ９
        {0x1d7ce, true}, {0x1fbf9, true}, {0x1fbfa, false}, {0x10ffff, false},  // the table's ends
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_digit_of_any_script(c.code), c.digit) << name(c.code);
}
