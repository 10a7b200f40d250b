#include "shown_word.hpp"

#include <gtest/gtest.h>

#include <string>

#include "charsets.hpp"
#include "enum_names.hpp"
#include "platform.hpp"

namespace {

// Whether the system converts each set of the GB family apart: glibc does; Windows has no GB2312
// of its own, and wine no GB18030. Rows marked `whole_family` are checked only where it does.
bool whole_gb_family()
{
    std::string converted;
    return gb_to_utf8("GB18030", "\x81\x30\x81\x30", converted) &&
           !utf8_to_gb("GB2312", "\xe2\x85\xb0", converted);  // U+2170, GBK's but not GB2312's
}

}  // namespace

TEST(charsets, charset_of_a_codeset_name)
{
    EXPECT_EQ(charset_of("UTF-8"), charset::utf8);
    EXPECT_EQ(charset_of("utf8"), charset::utf8);
    EXPECT_EQ(charset_of("GB18030"), charset::gb18030);
    EXPECT_EQ(charset_of("GBK"), charset::gbk);
    EXPECT_EQ(charset_of("gb2312"), charset::gb2312);
    EXPECT_EQ(charset_of("EUC-CN"), charset::gb2312);
    EXPECT_EQ(charset_of("ANSI_X3.4-1968"), charset::ascii);
    EXPECT_EQ(charset_of("ISO-8859-1"), charset::ascii);
    EXPECT_EQ(charset_of("CP936"), charset::gbk);
}

TEST(shown_word, shown_word_escapes_what_is_not_a_printable_character)
{
    std::string gbk_25;
    for (int i = 0; i < 25; ++i)
        gbk_25 += "\xb5\xe7";  // 电
    std::string gbk_20_shown;
    for (int i = 0; i < 20; ++i)
        gbk_20_shown += "\xb5\xe7";
    std::string escaped_80;
    for (int i = 0; i < 40; ++i)
        escaped_80 += "\\x80";
    const struct {
        std::string word;
        charset set;
        std::string shown;
        bool whole_family = false;
    } cases[] = {
        {"abc", charset::utf8, "abc"},
        {"\\x1b", charset::utf8, "\\\\x1b"},  // typed text, unlike a real ESC
        {"\x1b[2J\x7f", charset::utf8, "\\x1b[2J\\x7f"},
        {"\xc2\x9b" "31m", charset::utf8, "\\xc2\\x9b31m"},  // U+009B, the one-character CSI
        {"\x9b" "31m", charset::utf8, "\\x9b31m"},
        {"\xef\xbc\x92\xef\xbc\x90", charset::utf8, "\xef\xbc\x92\xef\xbc\x90"},
        {"\xc3\xa9\xf0\x9f\x98\x80", charset::utf8, "\xc3\xa9\xf0\x9f\x98\x80"},
        // Overlong, surrogate, beyond U+10FFFF, cut at the end of the word.
        {"\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xe5\xb9", charset::utf8,
         "\\xc0\\xaf\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80\\xe5\\xb9"},
        {"\xb5\xe7", charset::utf8, "\\xb5\\xe7"},  // GBK is not UTF-8
        {"\xb5\xe7\xd1\xb9", charset::gb18030, "\xb5\xe7\xd1\xb9"},
        {"\x81\x30\x81\x30\x81\x30\x84\x33", charset::gb18030,
         "\\x81\\x30\\x81\\x30\x81\x30\x84\x33", true},  // U+0080 is a C1 control, U+00A1 is not
        {"\x80\xff\x81", charset::gb18030, "\\x80\\xff\\x81"},
        {"\x90\x30\x81\x30", charset::gb18030, "\x90\x30\x81\x30", true},  // U+10000
        // Four-byte forms beyond U+FFFF's and beyond U+10FFFF's are no characters: the converter
        // rejects them, and they are escaped whole.
        {"\x84\x31\xa5\x30", charset::gb18030, "\\x84\\x31\\xa5\\x30"},
        {"\xe3\x32\x9a\x36", charset::gb18030, "\\xe3\\x32\\x9a\\x36"},
        // Read as GB18030, what the set shown in cannot hold is escaped whole: GBK has no
        // four-byte forms, GB2312 neither GBK's 9B 4A and 81 40 nor U+2170.
        {"\x81\x30\x89\x38\x81\x40", charset::gbk, "\\x81\\x30\\x89\\x38\x81\x40"},
        {"ab\x9bJ\x81\x40\xb5\xe7", charset::gb2312, "ab\\x9b\\x4a\\x81\\x40\xb5\xe7", true},
        {"\xa2\xa1", charset::gb2312, "\\xa2\\xa1", true},
        {"\xa2\xa1", charset::gbk, "\xa2\xa1"},
        // GB18030 reads A1 9B, which GBK rejects, as a private-use character: shown escaped, in
        // GB18030 too, so that its 9B, a C1 control's byte, never reaches a terminal raw.
        {"x\xa1\x9b" "31m", charset::gbk, "x\\xa1\\x9b31m"},
        {"x\xa1\x9b" "31m", charset::gb18030, "x\\xa1\\x9b31m"},
        {"\xa2\xa1\xa2\xa0", charset::gb2312, "\\xa2\\xa1\\xa2\\xa0", true},
        {"\xf0\\\\", charset::gb18030, "\xf0\\\\\\"},  // 0x5c ends a character, then a backslash
        {"\xc3\xa9", charset::ascii, "\\xc3\\xa9"},
        {gbk_25, charset::gb18030, gbk_20_shown + "..."},
        {std::string(50, '\x80'), charset::utf8, escaped_80 + "..."},
        {std::string(39, 'a') + "\xc3\xa9" "b", charset::utf8, std::string(39, 'a') + "..."},
        {std::string(40, 'a'), charset::utf8, std::string(40, 'a')},
        {std::string(41, 'a'), charset::utf8, std::string(40, 'a') + "..."},
        // The limits of UTF-8 after E0, F0 and F4, and the last C1 control.
        {"\xe0\x9f\xbf", charset::utf8, "\\xe0\\x9f\\xbf"},
        {"\xf0\x8f\xbf\xbf", charset::utf8, "\\xf0\\x8f\\xbf\\xbf"},
        {"\xf0\x8f\xbf\xbd", charset::utf8, "\\xf0\\x8f\\xbf\\xbd"},  // no noncharacter either
        {"\xf5\x80\x80\x80", charset::utf8, "\\xf5\\x80\\x80\\x80"},
        {"\xc2\x9f", charset::utf8, "\\xc2\\x9f"},
        // GB2312's last lead byte is F7, GBK's last trail byte FE; U+10FFFF is GB18030's last,
        // a noncharacter escaped whole, and U+10FFFD one of plane 16's private-use characters.
        {"\xf8\xa1", charset::gb2312, "\\xf8\\xa1"},
        {"\x81\xff", charset::gbk, "\\x81\\xff"},
        {"\xe3\x32\x9a\x35", charset::gb18030, "\\xe3\\x32\\x9a\\x35"},
        {"\xe3\x32\x9a\x33", charset::gb18030, "\\xe3\\x32\\x9a\\x33"},
        {"\xee\x80\x80\xef\xa3\xbf\xef\xa4\x80", charset::utf8,
         "\\xee\\x80\\x80\\xef\\xa3\\xbf\xef\xa4\x80"},  // U+E000 and U+F8FF, then U+F900
        {"\xf3\xb0\x80\x80", charset::utf8, "\\xf3\\xb0\\x80\\x80"},  // U+F0000, plane 15's first
    };
    for (const auto& c : cases) {
        if (c.whole_family && !whole_gb_family())
            continue;
        EXPECT_EQ(shown_word(c.word, c.set, c.set), c.shown) << testing::PrintToString(c.word);
    }
}

// Characters that show as nothing or as a blank, or reorder the line, would hide what was typed.
TEST(shown_word, shown_word_escapes_invisible_characters_in_every_character_set)
{
    const auto escaped = [](std::string_view bytes) {
        std::string shown;
        for (const char c : bytes) {
            static constexpr char hex[] = "0123456789abcdef";
            shown += {'\\', 'x', hex[static_cast<unsigned char>(c) >> 4], hex[c & 0xf]};
        }
        return shown;
    };
    const struct {
        std::string character;
        charset set;
        bool hidden;
    } cases[] = {
        {" ", charset::utf8, false},                 // U+0020, the one space shown raw
        {"A", charset::utf8, false},
        {"\xc2\xa0", charset::utf8, true},           // U+00A0 no-break space
        {"\xc2\xa1", charset::utf8, false},          // U+00A1
        {"\xc2\xad", charset::utf8, true},           // U+00AD soft hyphen
        {"\xcd\x8f", charset::utf8, true},           // U+034F combining grapheme joiner
        {"\xd8\x9c", charset::utf8, true},           // U+061C Arabic letter mark
        {"\xe1\x85\x9f", charset::utf8, true},       // U+115F Hangul choseong filler
        {"\xe1\x9a\x80", charset::utf8, true},       // U+1680 Ogham space
        {"\xe1\xa0\x8e", charset::utf8, true},       // U+180E Mongolian vowel separator
        {"\xe2\x80\x80", charset::utf8, true},       // U+2000 en quad
        {"\xe2\x80\x8b", charset::utf8, true},       // U+200B zero-width space
        {"\xe2\x80\x8f", charset::utf8, true},       // U+200F right-to-left mark
        {"\xe2\x80\x90", charset::utf8, false},      // U+2010 hyphen
        {"\xe2\x80\xa7", charset::utf8, false},      // U+2027 hyphenation point
        {"\xe2\x80\xa8", charset::utf8, true},       // U+2028 line separator
        {"\xe2\x80\xa9", charset::utf8, true},       // U+2029 paragraph separator
        {"\xe2\x80\xae", charset::utf8, true},       // U+202E right-to-left override
        {"\xe2\x80\xaf", charset::utf8, true},       // U+202F narrow no-break space
        {"\xe2\x80\xb0", charset::utf8, false},      // U+2030 per mille
        {"\xe2\x81\x9f", charset::utf8, true},       // U+205F medium mathematical space
        {"\xe2\x81\xa4", charset::utf8, true},       // U+2064 invisible plus
        {"\xe2\x81\xa6", charset::utf8, true},       // U+2066 left-to-right isolate
        {"\xe2\x81\xaf", charset::utf8, true},       // U+206F nominal digit shapes
        {"\xe3\x80\x80", charset::utf8, true},       // U+3000 ideographic space
        {"\xe3\x80\x81", charset::utf8, false},      // U+3001 ideographic comma
        {"\xe4\xb8\xad", charset::utf8, false},      // U+4E2D
        {"\xef\xb7\x8f", charset::utf8, false},      // U+FDCF
        {"\xef\xb7\x90", charset::utf8, true},       // U+FDD0 noncharacter
        {"\xef\xb7\xaf", charset::utf8, true},       // U+FDEF noncharacter
        {"\xef\xb7\xb0", charset::utf8, false},      // U+FDF0
        {"\xef\xb8\x8f", charset::utf8, true},       // U+FE0F variation selector-16
        {"\xef\xbb\xbf", charset::utf8, true},       // U+FEFF byte-order mark
        {"\xef\xbf\xb9", charset::utf8, true},       // U+FFF9 interlinear annotation anchor
        {"\xef\xbf\xbb", charset::utf8, true},       // U+FFFB interlinear annotation terminator
        {"\xef\xbf\xbd", charset::utf8, false},      // U+FFFD replacement character
        {"\xef\xbf\xbe", charset::utf8, true},       // U+FFFE
        {"\xef\xbf\xbf", charset::utf8, true},       // U+FFFF
        {"\xf0\x9f\xbf\xbe", charset::utf8, true},   // U+1FFFE
        {"\xf0\x9f\xbf\xbd", charset::utf8, false},  // U+1FFFD
        {"\xf3\xa0\x81\x81", charset::utf8, true},   // U+E0041 tag latin capital letter A
        {"\xf3\xa0\x81\xbf", charset::utf8, true},   // U+E007F cancel tag
        {"\xf4\x8f\xbf\xbf", charset::utf8, true},   // U+10FFFF
        // The same characters in the GB family, where it has them.
        {"\xa1\xa1", charset::gb2312, true},          // U+3000
        {"\xa1\xa1", charset::gbk, true},
        {"\xa1\xa1", charset::gb18030, true},
        {"\xa1\xa2", charset::gbk, false},            // U+3001
        {"\x81\x30\x84\x32", charset::gb18030, true},  // U+00A0
        {"\x81\x30\x85\x32", charset::gb18030, true},  // U+00AD
        {"\x81\x34\xac\x34", charset::gb18030, true},  // U+1680
        {"\x81\x34\xac\x33", charset::gb18030, false},  // U+167F
        {"\x84\x30\xfd\x33", charset::gb18030, true},  // U+FDEF
        {"\x84\x30\xfd\x34", charset::gb18030, false},  // U+FDF0
        {"\x84\x31\x82\x35", charset::gb18030, true},  // U+FE0F
        {"\x81\x36\xa4\x37", charset::gb18030, true},  // U+200B
        {"\x81\x36\xa5\x31", charset::gb18030, true},  // U+200F
        {"\x81\x36\xa5\x32", charset::gb18030, false},  // U+2011, after U+2010 in GBK
        {"\x81\x36\xa6\x35", charset::gb18030, true},  // U+2028
        {"\x81\x36\xa7\x32", charset::gb18030, true},  // U+202F
        {"\x81\x36\xa7\x33", charset::gb18030, false},  // U+2031
        {"\x84\x31\x95\x33", charset::gb18030, true},  // U+FEFF
        {"\x84\x31\xa4\x39", charset::gb18030, true},  // U+FFFF
        {"\x84\x31\xa4\x37", charset::gb18030, false},  // U+FFFD
        {"\x95\x32\x82\x34", charset::gb18030, true},  // U+1FFFE
        {"\x95\x32\x82\x33", charset::gb18030, false},  // U+1FFFD
        {"\xd3\x36\x9c\x33", charset::gb18030, true},  // U+E0041
    };
    for (const auto& c : cases) {
        // GB18030's four-byte forms need the system to have it.
        if (c.character.size() == 4 && c.set == charset::gb18030 && !whole_gb_family())
            continue;
        const std::string word = "1" + c.character + "2";
        EXPECT_EQ(shown_word(word, c.set, c.set), "1" + (c.hidden ? escaped(c.character) : c.character) + "2")
            << testing::PrintToString(c.character) << " in charset " << static_cast<int>(c.set);
    }
}

// A word is shown as the characters typed, whatever the set shown in: a UTF-16 file's words in a
// GBK locale, a GBK file's in a UTF-8 one; where the set cannot hold a character, it is escaped.
TEST(shown_word, a_word_is_shown_as_typed_in_another_character_set)
{
    const struct {
        std::string word;
        charset set, shown_in;
        std::string shown;
    } cases[] = {
        {"20\xe3\x80\x82" "x\x1b", charset::utf8, charset::gbk, "20\xa1\xa3x\\x1b"},  // 20。x
        {"\xb5\xe7\xd1\xb9,\xca\xb1\xbc\xe4", charset::gb18030, charset::utf8,
         "\xe7\x94\xb5\xe5\x8e\x8b,\xe6\x97\xb6\xe9\x97\xb4"},  // 电压,时间
        {"\xc3\xa9", charset::utf8, charset::utf8, "\xc3\xa9"},
        {"\xc3\xa9", charset::utf8, charset::ascii, "\\xc3\\xa9"},
        {"\xb5\xe7", charset::gb18030, charset::ascii, "\\xb5\\xe7"},
        {"\xc3\xa9", charset::utf8, charset::gb2312, "\xa8\xa6"},
        {"\xf0\x9f\x98\x80", charset::utf8, charset::gbk, "\\xf0\\x9f\\x98\\x80"},

        // GBK's 80, the euro sign, is a C1 control's byte on a terminal.
        {"\xe2\x82\xac", charset::utf8, charset::gbk, "\\xe2\\x82\\xac"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown_word(c.word, c.set, c.shown_in), c.shown) << testing::PrintToString(c.word);
    if (whole_gb_family()) {  // U+1F600 in four bytes
        EXPECT_EQ(shown_word("\xf0\x9f\x98\x80", charset::utf8, charset::gb18030),
                  "\x94\x39\xfc\x36");
    }
}
