/*
 * Pins down the two label sets, gbk_labels and utf8_labels: their byte lengths, which of them
 * labels_for hands out, and that both say the same. The choice is tested by address, so labels_for
 * has to return a reference to one of these two objects, not a copy. The last test converts each
 * UTF-8 text with utf8_to_gb and compares the bytes.
 */
#include "labels.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform.hpp"

TEST(labels, have_their_gbk_lengths)
{
    // Sizes are in bytes: four Chinese characters at two bytes each and the eight of "voltage="
    // make 16.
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

// The GBK texts are the UTF-8 ones as the system's converter gives them, word for word.
TEST(labels, in_gbk_say_what_they_say_in_utf8)
{
    using field = std::string_view labels::*;
    const field fields[] = {&labels::voltage, &labels::time, &labels::electric_charge, &labels::number,
                            &labels::electron};
    // A label added to the struct but not to fields makes the sizes differ, so the build stops
    // instead of leaving the new text unchecked.
    static_assert(sizeof(labels) == sizeof fields / sizeof(field) * sizeof(std::string_view) +
                                        sizeof(summary_labels),
                  "every label is checked");
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    for (const field f : fields)
        pairs.emplace_back(utf8_labels.*f, gbk_labels.*f);
    for (const auto f : summary_fields)
        pairs.emplace_back(utf8_labels.summary.*f, gbk_labels.summary.*f);
    for (const auto& [utf8, gbk] : pairs) {
        std::string converted;
        ASSERT_TRUE(utf8_to_gb("GBK", utf8, converted)) << utf8;
        EXPECT_EQ(converted, gbk) << utf8;
    }
}
