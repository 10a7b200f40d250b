#include "labels.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(labels, have_their_gbk_lengths)
{
    EXPECT_EQ(gbk_labels.voltage.size(), 16u);
    EXPECT_EQ(gbk_labels.time.size(), 13u);
    EXPECT_EQ(gbk_labels.electric_charge.size(), 24u);
    EXPECT_EQ(gbk_labels.number.size(), 13u);
    EXPECT_EQ(gbk_labels.electron.size(), 15u);
    EXPECT_EQ(utf8_labels.voltage, "平衡电压voltage=");
    EXPECT_EQ(utf8_labels.electron, "电荷值electron=");
}

TEST(labels, utf8_for_utf8_and_for_a_terminal_that_cannot_show_chinese)
{
    EXPECT_EQ(&labels_for(charset::utf8, true), &utf8_labels);
    EXPECT_EQ(&labels_for(charset::utf8, false), &utf8_labels);
    EXPECT_EQ(&labels_for(charset::ascii, true), &utf8_labels);
    EXPECT_EQ(&labels_for(charset::ascii, false), &gbk_labels);
    for (const charset set : {charset::gb2312, charset::gbk, charset::gb18030})
        EXPECT_EQ(&labels_for(set, true), &gbk_labels);
}
