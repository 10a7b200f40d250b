/*
 * Follows a message from the choice of language to the finished text. language_of picks a language
 * from the environment's values, readable replaces it where the character set cannot show it,
 * messages_in gives the texts in that set, and fill puts values into their {} places. The tests
 * take these steps one by one with plain arguments, so none of them depends on the environment
 * they run in.
 */
#include "messages.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_fixtures.hpp"
#include "enum_names.hpp"
#include "platform.hpp"

namespace {

TEST(messages, the_language_is_chosen_as_gettext_chooses_it)
{
    const auto chinese = language::chinese, english = language::english;
    const struct {
        const char* language_list;  // LANGUAGE
        const char* locale;         // the first of LC_ALL, LC_MESSAGES and LANG that is set
        language expected;
    } cases[] = {
        {"", "zh_CN.UTF-8", chinese},
        {"", "zh_CN.GBK", chinese},
        {"", "zh_TW.UTF-8", chinese},
        {"", "zh_SG", chinese},
        {"", "zh", chinese},
        {"", "en_US.UTF-8", english},
        {"", "de_DE.UTF-8", english},
        {"", "", english},
        {"", "C", english},
        {"", "POSIX", english},
        {"", "C.UTF-8", english},
        // LANGUAGE goes first, but not in the C locale; languages without a table are passed over.
        {"zh_CN", "en_US.UTF-8", chinese},
        {"fr:zh_CN:en", "en_US.UTF-8", chinese},
        {"en:zh_CN", "zh_CN.UTF-8", english},
        {"de", "zh_CN.UTF-8", english},
        {"zh_CN", "C.UTF-8", english},
        {"zh_CN", "POSIX", english},
        {"zh_CN", "", english},
    };
    // With "fr:zh_CN:en" the first entry has no table, so zh_CN decides. With "de" alone nothing
    // usable is left, and the answer is English although the locale is Chinese. An empty locale
    // counts as the C locale, so LANGUAGE has no say there either.
    for (const auto& c : cases)
        EXPECT_EQ(language_of(c.language_list, c.locale), c.expected)
            << "LANGUAGE=" << c.language_list << " locale " << c.locale;
}

TEST(messages, chinese_only_where_the_character_set_can_show_it)
{
    for (const charset set : {charset::utf8, charset::gb2312, charset::gbk, charset::gb18030})
        EXPECT_EQ(readable(language::chinese, set), language::chinese);
    // ASCII has no Chinese characters, so the request falls back to English.
    EXPECT_EQ(readable(language::chinese, charset::ascii), language::english);
    EXPECT_EQ(readable(language::english, charset::utf8), language::english);
}

TEST(messages, chinese_is_written_in_the_locales_character_set)
{
    const messages utf8 = messages_in(language::chinese, charset::utf8);
    EXPECT_EQ(utf8.program + fill(utf8.at_line, {"3"}) + fill(utf8.not_a_number, {"abc"}),
              "oil_drop：第 3 行：不是数字：abc");
    EXPECT_EQ(fill(utf8.two_readings, {"2"}) + fill(utf8.voltage_lost, {"3"}),
              "一行中有 2 个读数，而本文件每行只写一个读数；第 3 行的平衡电压随之丢失");
    const messages gbk = messages_in(language::chinese, charset::gbk);
    // Five characters at two bytes each, then the {} that fill looks for, which has to come
    // through the conversion as plain ASCII.
    EXPECT_EQ(gbk.not_a_number, "\xb2\xbb\xca\xc7\xca\xfd\xd7\xd6\xa3\xba{}");  // 不是数字：
    EXPECT_EQ(messages_in(language::chinese, charset::gb18030).usage, gbk.usage);
    EXPECT_EQ(messages_in(language::english, charset::gbk).lost_drop,
              "input ended before this voltage's fall time; the drop was lost");
}

// The system converts the whole translation into each set of the GB family, to the same bytes.
TEST(messages, chinese_is_converted_whole_in_the_gb_family)
{
    const messages utf8 = messages_in(language::chinese, charset::utf8);
    const messages gbk = messages_in(language::chinese, charset::gbk);
    for (const charset set : {charset::gb2312, charset::gbk, charset::gb18030}) {
        const messages gb = messages_in(language::chinese, set);
        // Goes through pointers to the string members, so a failure names the text concerned by
        // its UTF-8 form. Converting back shows that no character was lost or replaced on the way.
        for (const auto field : message_fields<std::string>) {
            std::string back;
            EXPECT_TRUE(gb_to_utf8(codeset_name(set), gb.*field, back)) << utf8.*field;
            EXPECT_EQ(back, utf8.*field);
            EXPECT_EQ(gb.*field, gbk.*field);
        }
    }
}

TEST(messages, hints_are_the_texts_of_their_hint)
{
    for (const bool console : {false, true}) {
        const messages said = messages_in(language::english, charset::utf8, console);
        EXPECT_EQ(said.hints[static_cast<std::size_t>(hint::none)], "");
        // This slot takes one of two texts, so it has to follow the console flag given to
        // messages_in.
        EXPECT_EQ(said.hints[static_cast<std::size_t>(hint::end_of_input)],
                  console ? said.end_hint_console : said.end_hint);
        EXPECT_EQ(said.hints[static_cast<std::size_t>(hint::unit)], said.unit_hint);
        EXPECT_EQ(said.hints[static_cast<std::size_t>(hint::comma)], said.comma_hint);
        EXPECT_EQ(said.hints[static_cast<std::size_t>(hint::full_width)], said.full_width_hint);
    }
}

TEST(messages, fill_puts_each_value_in_its_place)
{
    EXPECT_EQ(fill("a {} b {}", {"x", "y"}), "a x b y");
    // A value for which the text has no place is dropped.
    EXPECT_EQ(fill("none", {"x"}), "none");
    // Text that was put in is not searched for places again, so a value may itself contain {}.
    EXPECT_EQ(fill("{}", {"{}"}), "{}");
    EXPECT_EQ(fill("{}{}", {"1"}), "1{}");  // a value missing leaves its place
}

}  // namespace
