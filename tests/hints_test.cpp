/*
 * Runs hint_for over one table of words and checks which hint, if any, each word gets. A row gives
 * the word's raw bytes, the character set to read them in and whether the word was typed at a
 * terminal, so a single loop serves every case. Rows share no state and their order does not
 * matter. A failed row shows its hints through the PrintTo overloads of enum_names.hpp, by number
 * and English text.
 */
#include "hints.hpp"

#include <gtest/gtest.h>

#include <string>

#include "enum_names.hpp"

// The same word gets the same hint in UTF-8 and in the GB family: the rows give it in both.
TEST(hints, hints_for_what_a_chinese_input_method_a_spreadsheet_or_a_tired_student_typed)
{
    const auto utf8 = charset::utf8, gbk = charset::gbk, gb2312 = charset::gb2312,
               gb18030 = charset::gb18030;
    // Some rows fix which hint wins when a word could earn two: 200,20V is told of its comma, not
    // its unit, and ２０秒 of its full-width digits.
    const struct {
        // A hex escape takes in every hex digit after it, so a literal must be split where one
        // follows, as in "\x8c" "5".
        std::string word;
        charset set;
        // Matters to the stop words: quit gets end_of_input when true and none when false. The
        // whole word must match, in either case of letters, so quit! gets none even when true.
        bool typed_here;
        hint expected;
    } cases[] = {
        {"\xef\xbc\x92\xef\xbc\x90", utf8, false, hint::full_width},  // ２０
        {"\xa3\xb2\xa3\xb0", gbk, false, hint::full_width},
        {"\xef\xbc\x81", utf8, false, hint::full_width},              // U+FF01 ！
        {"\xa3\xa1", gb2312, false, hint::full_width},
        {"\xef\xbd\x9e", utf8, false, hint::full_width},              // U+FF5E ～
        {"200\xa1\xab", gbk, false, hint::full_width},
        {"\xef\xbd\x9f", utf8, false, hint::none},                    // U+FF5F
        {"200\xe3\x80\x82", utf8, false, hint::full_width},           // 200。
        {"200\xa1\xa3", gb18030, false, hint::full_width},
        {"\xe3\x80\x83", utf8, false, hint::none},                    // U+3003
        {"\xef\xbc\x84", utf8, false, hint::full_width},              // ＄
        {"\xa1\xe7", gb2312, false, hint::full_width},
        {"\xef\xbf\xa5", utf8, false, hint::none},                    // ￥
        {"\xa3\xa4", gbk, false, hint::none},
        {"\xef\xbf\xa3", utf8, false, hint::none},                    // ￣
        {"\xa3\xfe", gbk, false, hint::none},
        {"\xb5\xe7", gbk, false, hint::none},                          // 电
        {"\xef\xbc\x92", charset::ascii, false, hint::none},  // not decoded, so not known
        {"250,5", utf8, false, hint::comma},
        {"20,", utf8, false, hint::comma},
        {",5", utf8, false, hint::comma},
        {",", utf8, false, hint::none},
        {"a,b", utf8, false, hint::none},
        {"\xef\xbc\x8c" "5", utf8, false, hint::full_width},  // a full-width comma
        // Units, glued to a number or alone.
        {"200V", utf8, false, hint::unit},
        {"200mv", utf8, false, hint::unit},
        {"1.5KV", utf8, false, hint::unit},
        {"20s", utf8, false, hint::unit},
        {"-2e1MS", utf8, false, hint::unit},
        {"V", utf8, false, hint::unit},
        {"18.6\xe7\xa7\x92", utf8, false, hint::unit},                 // 18.6秒
        {"18.6\xc3\xeb", gb18030, false, hint::unit},
        {"200\xe4\xbc\x8f\xe7\x89\xb9", utf8, false, hint::unit},   // 200伏特
        {"200\xb7\xfc\xcc\xd8", gbk, false, hint::unit},
        {"200\xe4\xbc\x8f", utf8, false, hint::unit},                  // 200伏
        {"20\xe6\xaf\xab\xe7\xa7\x92", utf8, false, hint::unit},    // 20毫秒
        {"20\xba\xc1\xc3\xeb", gb2312, false, hint::unit},
        {"200,20V", utf8, false, hint::comma},
        {"eV", utf8, false, hint::none},
        {"20-V", utf8, false, hint::none},
        {"20.V", utf8, false, hint::unit},
        {"20sec", utf8, false, hint::none},
        {"20V2", utf8, false, hint::none},
        {"\xef\xbc\x92\xef\xbc\x90\xe7\xa7\x92", utf8, false, hint::full_width},  // ２０秒
        // Words that ask to stop, only where they were typed at a terminal.
        {"q", utf8, true, hint::end_of_input},
        {"QUIT", utf8, true, hint::end_of_input},
        {"Exit", gbk, true, hint::end_of_input},
        {"\xe9\x80\x80\xe5\x87\xba", utf8, true, hint::end_of_input},  // 退出
        {"\xcd\xcb\xb3\xf6", gbk, true, hint::end_of_input},
        {"\xe7\xbb\x93\xe6\x9d\x9f", utf8, true, hint::end_of_input},  // 结束
        {"\xbd\xe1\xca\xf8", gb2312, true, hint::end_of_input},
        {"quit", utf8, false, hint::none},
        {"quit!", utf8, true, hint::none},
    };
    // EXPECT_EQ lets the later rows run after a failure. PrintToString escapes bytes that may not
    // be valid UTF-8; the message leaves out the set and typed_here.
    for (const auto& c : cases)
        EXPECT_EQ(hint_for(c.word, c.set, c.typed_here), c.expected)
            << testing::PrintToString(c.word);
}
