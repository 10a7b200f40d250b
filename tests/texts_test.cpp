#include "texts.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(texts, have_their_gbk_lengths)
{
    EXPECT_EQ(gbk_texts.voltage.size(), 16u);
    EXPECT_EQ(gbk_texts.time.size(), 13u);
    EXPECT_EQ(gbk_texts.electric_charge.size(), 24u);
    EXPECT_EQ(gbk_texts.number.size(), 13u);
    EXPECT_EQ(gbk_texts.electron.size(), 15u);
    EXPECT_EQ(utf8_texts.voltage, "平衡电压voltage=");
    EXPECT_EQ(utf8_texts.electron, "电荷值electron=");
}

TEST(texts, utf8_only_for_a_terminal_outside_the_gb_family)
{
    EXPECT_TRUE(locale_wants_utf8(true, "UTF-8"));
    EXPECT_TRUE(locale_wants_utf8(true, "ANSI_X3.4-1968"));  // the C locale
    EXPECT_FALSE(locale_wants_utf8(true, "GB18030"));
    EXPECT_FALSE(locale_wants_utf8(true, "GBK"));
    EXPECT_FALSE(locale_wants_utf8(true, "gb2312"));
    EXPECT_FALSE(locale_wants_utf8(true, "EUC-CN"));
    EXPECT_FALSE(locale_wants_utf8(false, "UTF-8"));
}

TEST(texts, charset_of_a_codeset_name)
{
    EXPECT_EQ(charset_of("UTF-8"), charset::utf8);
    EXPECT_EQ(charset_of("utf8"), charset::utf8);
    EXPECT_EQ(charset_of("GB18030"), charset::gb18030);
    EXPECT_EQ(charset_of("GBK"), charset::gbk);
    EXPECT_EQ(charset_of("gb2312"), charset::gb2312);
    EXPECT_EQ(charset_of("EUC-CN"), charset::gb2312);
    EXPECT_EQ(charset_of("ANSI_X3.4-1968"), charset::ascii);
    EXPECT_EQ(charset_of("ISO-8859-1"), charset::ascii);
}

TEST(texts, shown_word_escapes_what_is_not_a_printable_character)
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
        {"\x81\x30\x81\x30\x81\x30\x84\x32", charset::gb18030,
         "\\x81\\x30\\x81\\x30\x81\x30\x84\x32"},  // U+0080 is a C1 control, U+00A0 is not
        {"\x80\xff\x81", charset::gb18030, "\\x80\\xff\\x81"},
        {"\x90\x30\x81\x30", charset::gb18030, "\x90\x30\x81\x30"},  // U+10000
        // Four-byte forms beyond U+FFFF's and beyond U+10FFFF's are no characters.
        {"\x84\x31\xa5\x30", charset::gb18030, "\\x841\\xa50"},
        {"\xe3\x32\x9a\x36", charset::gb18030, "\\xe32\\x9a6"},
        {"\x81\x30\x89\x38\x81\x40", charset::gbk, "\\x810\\x898\x81\x40"},  // GBK has none
        // GB2312 leaves 0x80 to 0xa0 to the C1 controls, 0x9b the one-character CSI among them.
        {"ab\x9bJ\x81\x40\xb5\xe7", charset::gb2312, "ab\\x9bJ\\x81@\xb5\xe7"},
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
        {"\xf5\x80\x80\x80", charset::utf8, "\\xf5\\x80\\x80\\x80"},
        {"\xc2\x9f", charset::utf8, "\\xc2\\x9f"},
        // GB2312's last lead byte is F7, GBK's last trail byte FE; U+10FFFF is GB18030's last.
        {"\xf8\xa1", charset::gb2312, "\\xf8\\xa1"},
        {"\x81\xff", charset::gbk, "\\x81\\xff"},
        {"\xe3\x32\x9a\x35", charset::gb18030, "\xe3\x32\x9a\x35"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown_word(c.word, c.set), c.shown) << testing::PrintToString(c.word);
}
