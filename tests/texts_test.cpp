#include "texts.hpp"

#include <gtest/gtest.h>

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

TEST(texts, utf8_only_for_a_console_on_code_page_65001)
{
    EXPECT_TRUE(code_page_wants_utf8(true, 65001));
    EXPECT_FALSE(code_page_wants_utf8(true, 936));
    EXPECT_FALSE(code_page_wants_utf8(true, 437));
    EXPECT_FALSE(code_page_wants_utf8(false, 65001));
}
