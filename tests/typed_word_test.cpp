#include "typed_word.hpp"

#include <gtest/gtest.h>

#include <string>

#include "enum_names.hpp"

namespace {

// `word`, read whole, as the dialogue reads a word.
typed_word read(const std::string& word)
{
    typed_word typed;
    for (const char byte : word)
        typed.add(byte);
    return typed;
}

hint hint_for(const std::string& word, bool typed_here, bool utf8_only = false)
{
    return read(word).suggested(utf8_only, typed_here);
}

}  // namespace

// The same word gets the same hint in UTF-8 and in the GB family: the rows give it in both. A word
// that is not UTF-8 is read as GB18030.
TEST(hints, hints_for_what_a_chinese_input_method_a_spreadsheet_or_a_tired_student_typed)
{
    const std::string beyond_the_kept_bytes(kept_length, 'a');
    const struct {
        std::string word;
        bool typed_here;
        hint expected;
    } cases[] = {
        {"\xef\xbc\x92\xef\xbc\x90", false, hint::full_width},  // ２０
        {"\xa3\xb2\xa3\xb0", false, hint::full_width},
        {"\xef\xbc\x81", false, hint::full_width},              // U+FF01 ！
        {"\xa3\xa1", false, hint::full_width},
        {"\xef\xbd\x9e", false, hint::full_width},              // U+FF5E ～
        {"200\xa1\xab", false, hint::full_width},
        {"\xef\xbd\x9f", false, hint::none},                    // U+FF5F
        {"200\xe3\x80\x82", false, hint::full_width},           // 200。
        {"200\xa1\xa3", false, hint::full_width},
        {"\xe3\x80\x83", false, hint::none},                    // U+3003
        {"\xef\xbc\x84", false, hint::full_width},              // ＄
        {"\xa1\xe7", false, hint::full_width},
        {"\xef\xbf\xa5", false, hint::none},                    // ￥
        {"\xa3\xa4", false, hint::none},
        {"\xef\xbf\xa3", false, hint::none},                    // ￣
        {"\xa3\xfe", false, hint::none},
        {"\xb5\xe7", false, hint::none},                          // 电
        // Decided on the whole word, however long: past the bytes kept to be shown, and the
        // character set too.
        {beyond_the_kept_bytes + "\xef\xbc\x92", false, hint::full_width},
        {beyond_the_kept_bytes + "\xa3\xb2", false, hint::full_width},
        {beyond_the_kept_bytes + "1,5", false, hint::comma},
        {beyond_the_kept_bytes + ",5", false, hint::comma},
        {std::string(60, '1') + "V", false, hint::unit},
        {std::string(60, '1') + ".5.5", false, hint::points},
        {"250,5", false, hint::comma},
        {"20,", false, hint::comma},
        {",5", false, hint::comma},
        {",", false, hint::none},
        {"a,b", false, hint::none},
        {"\xef\xbc\x8c" "5", false, hint::full_width},  // a full-width comma
        // Units, after a number in the stream's grammar, or alone.
        {"200V", false, hint::unit},
        {"200mv", false, hint::unit},
        {"1.5KV", false, hint::unit},
        {"20s", false, hint::unit},
        {"-2e1MS", false, hint::unit},
        {".5e+1s", false, hint::unit},
        {"V", false, hint::unit},
        {"18.6\xe7\xa7\x92", false, hint::unit},                 // 18.6秒
        {"18.6\xc3\xeb", false, hint::unit},
        {"200\xe4\xbc\x8f\xe7\x89\xb9", false, hint::unit},   // 200伏特
        {"200\xb7\xfc\xcc\xd8", false, hint::unit},
        {"200\xe4\xbc\x8f", false, hint::unit},                  // 200伏
        {"20\xe6\xaf\xab\xe7\xa7\x92", false, hint::unit},    // 20毫秒
        {"20\xba\xc1\xc3\xeb", false, hint::unit},
        {"200,20V", false, hint::comma},
        {"eV", false, hint::none},
        {"20-V", false, hint::none},
        {"20.V", false, hint::unit},
        {"20sec", false, hint::none},
        {"20msec", false, hint::none},
        {"20V2", false, hint::none},
        {"e5V", false, hint::none},
        {"+-5V", false, hint::none},
        {"1e5e5V", false, hint::none},
        {"5eV", false, hint::none},
        {"-.V", false, hint::none},
        {"\xef\xbc\x92\xef\xbc\x90\xe7\xa7\x92", false, hint::full_width},  // ２０秒
        // A dot typed for a blank, or a date.
        {"1.2.3", false, hint::points},
        {"198.27.3", false, hint::points},
        {"2024.5.12", false, hint::points},
        {"1..2", false, hint::points},
        {"-1.5e3.2", false, hint::points},
        {"...", false, hint::none},
        {"a.b.c", false, hint::none},
        {"1.2.3V", false, hint::points},
        {"1,2.3.4", false, hint::comma},
        {"200-20", false, hint::none},
        {"2e2e2", false, hint::none},
        // Words that ask to stop, only where they were typed at a terminal.
        {"q", true, hint::end_of_input},
        {"QUIT", true, hint::end_of_input},
        {"Exit", true, hint::end_of_input},
        {"\xe9\x80\x80\xe5\x87\xba", true, hint::end_of_input},  // 退出
        {"\xcd\xcb\xb3\xf6", true, hint::end_of_input},
        {"\xe7\xbb\x93\xe6\x9d\x9f", true, hint::end_of_input},  // 结束
        {"\xbd\xe1\xca\xf8", true, hint::end_of_input},
        {"quit", false, hint::none},
        {"quit!", true, hint::none},
        {"quit" + beyond_the_kept_bytes, true, hint::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hint_for(c.word, c.typed_here), c.expected) << testing::PrintToString(c.word);
}

// From a file marked as UTF-8, a word is read as UTF-8 alone: GBK's ２ is no character there.
TEST(hints, a_word_read_as_utf8_only)
{
    EXPECT_EQ(hint_for("\xa3\xb2", false, true), hint::none);
    EXPECT_EQ(hint_for("\xef\xbc\x92", false, true), hint::full_width);
    EXPECT_EQ(read("\xb5\xe7").typed_in(true), charset::utf8);
}

// A word's character set is judged on all of it: UTF-8 cut off at its end is none.
TEST(hints, a_word_is_utf8_only_if_all_of_it_is)
{
    const struct {
        std::string word;
        charset expected;
    } cases[] = {
        {"abc", charset::utf8},
        {"\xe7\x94\xb5", charset::utf8},
        {"\xb5\xe7", charset::gb18030},
        {"a\xe7\x94", charset::gb18030},
        {std::string(kept_length - 2, 'a') + "\xe7\x94", charset::gb18030},
        {std::string(kept_length - 2, 'a') + "\xe7\x94\xb5", charset::utf8},
        {std::string(kept_length * 2, 'a') + "\xb5\xe7", charset::gb18030},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.word).typed_in(false), c.expected) << testing::PrintToString(c.word);
}

// A heading's words hold a letter of any script and no digit, and nothing that a message would
// show escaped; a combining mark needs a letter beside it.
TEST(hints, words_of_a_heading)
{
    const struct {
        std::string word;
        bool heading;
    } cases[] = {
        {"U/V", true},
        {"t/s", true},
        {"voltage,time", true},
        {"\xe7\x94\xb5\xe5\x8e\x8b", true},            // 电压
        {"\xb5\xe7\xd1\xb9", true},                      // 电压 in GBK
        {"\xe7\x94\xb5\xe5\x8e\x8b(V)", true},         // 电压(V)
        {"\xd0\x92\xd1\x80\xd0\xb5\xd0\xbc\xd1\x8f", true},  // Время
        {"\xce\x94t", true},                               // Δt
        {"\xef\xbc\xb5", true},                           // Ｕ
        {"\xe1\x89\xae\xe1\x88\x8d\xe1\x89\xb4\xe1\x8c\x85", true},  // ቮልቴጅ
        {"\xe3\x83\xbc", true},                           // ー
        {"\xd8\xa8\xd9\xb0", true},  // ب and a combining mark after it
        {"\xd9\xb0", false},           // the mark alone
        {"\xcf\xb6", false},           // ϶, a sign
        {"\xd9\xa3", false},           // ٣, an Arabic digit
        {"\xd9\xa3V", false},          // ٣V, a digit of another script with a letter
        {"\xe1\x9f\xa2\xe1\x9e\x9c", false},  // ២វ, Khmer
        {"V=200", false},
        {"\xef\xbc\x92\xef\xbc\x90\xef\xbc\x90", false},  // ２００
        {"U1", false},
        {"?", false},
        {"(V)", true},
        {"()", false},
        {"a\x01", false},
        {"a\\b", false},
        {"a\xe2\x80\x8b", false},  // a zero-width space
        {"\xff\xfe", false},
        {"\xee\x80\x80" "a", false},  // private use
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.word).heading(false), c.heading) << testing::PrintToString(c.word);
}
