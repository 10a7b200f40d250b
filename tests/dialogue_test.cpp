#include "dialogue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

#include "dialogue_fixtures.hpp"

namespace {

struct transcript {
    std::string out, err;
    int status;
};

constexpr console typed_at_terminal{true, true, charset::utf8};

// Input that arrives a line at a time, as a terminal gives it, so that every prompt waits; or,
// typed ahead, with the lines to come already held by the system.
class line_input : public std::streambuf {
public:
    explicit line_input(std::string text, bool typed_ahead = false)
        : text_(std::move(text)), typed_ahead_(typed_ahead)
    {
    }

private:
    std::streamsize showmanyc() override
    {
        return typed_ahead_ && next_ < text_.size() ? 1 : 0;
    }
    int_type underflow() override
    {
        char* const first = text_.data() + next_;
        if (next_ == text_.size())
            return traits_type::eof();
        const std::size_t end = text_.find('\n', next_);
        next_ = end == std::string::npos ? text_.size() : end + 1;
        setg(first, first, text_.data() + next_);
        return traits_type::to_int_type(*first);
    }
    std::string text_;
    bool typed_ahead_;
    std::size_t next_ = 0;
};

enum class arrival { at_once, by_lines, typed_ahead };

transcript run(const std::string& input, const console& where = piped,
               arrival how = arrival::at_once)
{
    std::istringstream whole(input);
    line_input lines(input, how == arrival::typed_ahead);
    const bool by_lines = how != arrival::at_once;
    std::istream in(by_lines ? static_cast<std::streambuf*>(&lines) : whole.rdbuf());
    std::ostringstream out, err;
    const int status = run_dialogue(in, out, err, gbk_texts, where, english);
    return {out.str(), err.str(), status};
}

struct dialogue_case {
    const char* name;
    std::string input, out, err;
    int status;
};

const dialogue_case dialogue_cases[] = {
    {"one_drop", "200\n20\n", v + t + drop_200_20 + v, "", 0},
    {"two_drops", "200\n20\n500\n5\n",
     v + t + drop_200_20 + v + t + results("1.09303e-18", "7", "1.56147e-19") + v, "", 0},
    {"both_readings_on_one_line", "200 20\n", v + t + drop_200_20 + v, "", 0},
    {"signs_exponents_points_and_tabs", "+2e+2\t.2e2\n", v + t + drop_200_20 + v, "", 0},
    {"a_number_ends_where_it_cannot_go_on", "2e2.2e2\n", v + t + drop_200_20 + v, "", 0},
    {"blank_lines_bring_no_prompt", "\n\n  200\n\n\r\n20\n", v + t + drop_200_20 + v, "", 0},
    {"no_line_end_at_the_end", "200\n20", v + t + drop_200_20 + v, "", 0},
    {"empty_input", "", v, "", 0},
    {"bad_voltage_is_asked_again", "abc\n200\n20\n", v + v + t + drop_200_20 + v,
     "oil_drop: not a number: abc\n", 0},
    {"bad_time_keeps_the_voltage", "200\nx1\n20\n", v + t + t + drop_200_20 + v,
     "oil_drop: not a number: x1\n", 0},
    {"rest_of_a_bad_line_is_dropped", "200 abc 30\n20\n", v + t + t + drop_200_20 + v,
     "oil_drop: not a number: abc\n", 0},
    {"exponent_without_digits", "1e\n1e+ 5\n200\n20\n", v + v + v + t + drop_200_20 + v,
     "oil_drop: not a number: 1e\noil_drop: not a number: 1e+\n", 0},
    {"sign_or_point_alone", "-\n.\n+.e1\n200\n20\n", v + v + v + v + t + drop_200_20 + v,
     "oil_drop: not a number: -\noil_drop: not a number: .\noil_drop: not a number: +.e1\n", 0},
    {"no_words_for_numbers", "inf\nnan 1\n0x10\n", v + v + v + v,
     "oil_drop: not a number: inf\noil_drop: not a number: nan\n"
     "oil_drop: not a number: 0x10\n", 0},
    {"full_width_digits", "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x90\n200\n20\n",
     v + v + t + drop_200_20 + v,
     "oil_drop: not a number: \xef\xbc\x92\xef\xbc\x90\xef\xbc\x90"
     " (switch the input method to half-width characters)\n", 0},
    {"control_characters_are_shown_escaped", "\x1b[2J\x7f\\x9b\n200\n20\n",
     v + v + t + drop_200_20 + v, "oil_drop: not a number: \\x1b[2J\\x7f\\\\x9b\n", 0},
    {"long_words_are_cut", std::string(50, 'a') + "\n200\n20\n", v + v + t + drop_200_20 + v,
     "oil_drop: not a number: " + std::string(40, 'a') + "...\n", 0},
    {"words_are_not_cut_inside_a_character", std::string(39, 'a') + "\xc3\xa9" "b\n",
     v + v, "oil_drop: not a number: " + std::string(39, 'a') + "...\n", 0},
    // The word is kept long enough to see that its last whole character ends past the cut.
    {"a_four_byte_character_at_the_cut", std::string(39, 'a') + "\xf0\x9f\x98\x80\n",
     v + v, "oil_drop: not a number: " + std::string(39, 'a') + "...\n", 0},
    {"too_large_is_infinite_not_bad", "1e999\n20\n-1e999\n20\n",
     v + t + results("0", "0", "-nan") + v + t + results("-0", "0", "-nan") + v, "", 0},
    {"too_small_is_zero", "1e-999\n20\n", v + t + results("inf", "-2147483648", "-inf") + v, "",
     0},
    {"special_results_are_written_as_values", "400 50\n200 -1\n",
     v + t + results("3.66587e-20", "0", "inf") + v + t + results("-nan", "-2147483648", "-nan") + v,
     "", 0},
    {"end_inside_a_drop", "200\n", v + t,
     "oil_drop: input ended before the fall time; the last drop was lost\n", 1},
};

void PrintTo(const dialogue_case& c, std::ostream* os) { *os << c.name; }

class dialogue_test : public testing::TestWithParam<dialogue_case> {};

TEST_P(dialogue_test, writes_the_transcript)
{
    const dialogue_case& c = GetParam();
    const transcript got = run(c.input);
    EXPECT_EQ(got.out, c.out);
    EXPECT_EQ(got.err, c.err);
    EXPECT_EQ(got.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(inputs, dialogue_test, testing::ValuesIn(dialogue_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Read from a file, as a student's readings or a spreadsheet's export are: messages name lines.
TEST(dialogue, words_are_judged_whole_and_messages_name_their_line)
{
    const console from_file{false, false, charset::utf8, true};
    const std::string comma_hint = " (separate the readings with blanks; a decimal takes a point)";
    const std::string half_width_hint = " (switch the input method to half-width characters)";
    const std::string took_20 = " (glued to 20, which the drop above took as its time)";
    const std::string drop_250_5 = results("2.92564e-19", "2", "1.46282e-19");
    const struct {
        std::string input, out, err;
    } cases[] = {
        // A voltage glued to a word that no number begins goes with it, and so does its line.
        {"250,5 18,2\n250.5 18.2\n", v + v + t + drop_250_5 + v,
         "oil_drop: line 1: not a number: 250,5" + comma_hint + "\n"},
        {"200,20\n150,15\n300,12\n", v + v + v + v,
         "oil_drop: line 1: not a number: 200,20" + comma_hint +
             "\noil_drop: line 2: not a number: 150,15" + comma_hint +
             "\noil_drop: line 3: not a number: 300,12" + comma_hint + "\n"},
        {"200V 20\n", v + v, "oil_drop: line 1: not a number: 200V\n"},
        {"200\xe3\x80\x82\n", v + v,
         "oil_drop: line 1: not a number: 200\xe3\x80\x82" + half_width_hint + "\n"},
        // So does a voltage that runs on into a word that only looks as if a number began it.
        {"200-V 20\n150 15\n", v + t + v + t + results("6.61885e-19", "4", "1.65471e-19") + v,
         "oil_drop: line 1: not a number: 200-V\n"},
        {"200.5.x\n", v + t + v, "oil_drop: line 1: not a number: 200.5.x\n"},
        {"200+ 20\n", v + t + v, "oil_drop: line 1: not a number: 200+\n"},
        // A time glued to one has had its drop answered: the message says which time it took.
        {"200 20-s\n", v + t + drop_200_20 + v + v,
         "oil_drop: line 1: not a number: -s" + took_20 + "\n"},
        {"200 20-5V 7\n", v + t + drop_200_20 + v + v,
         "oil_drop: line 1: not a number: -5V" + took_20 + "\n"},
        {"200 20-5-V\n", v + t + drop_200_20 + v + t + v,
         "oil_drop: line 1: not a number: -5-V" + took_20 + "\n"},
        // A note is for the word that the time ran on into, not for one later.
        {"200 20-5-3 x\n", v + t + drop_200_20 + v + t + results("-nan", "-2147483648", "-nan") +
                              v + v,
         "oil_drop: line 1: not a number: x\n"},
        {"200 20s\n", v + t + drop_200_20 + v + v,
         "oil_drop: line 1: not a number: s" + took_20 + "\n"},
        {"\n\n200 20,5\n200 20\n", v + t + drop_200_20 + v + v + t + drop_200_20 + v,
         "oil_drop: line 3: not a number: ,5" + took_20 + comma_hint + "\n"},
        {"200 20, 150 15\n", v + t + drop_200_20 + v + v,
         "oil_drop: line 1: not a number: ," + took_20 + comma_hint + "\n"},
        // What the stream reads as two numbers stays two readings.
        {"1.2.3 200-20\n", v + t + results("3.29669e-14", "206043", "1.6e-19") + v + t +
                              results("-nan", "-2147483648", "-nan") + v, ""},
        // Lines count from 1, blank ones too; a message names the line its word begins on.
        {"\n\nabc\n\n200\n\n  x1 \n20\n", v + v + t + t + drop_200_20 + v,
         "oil_drop: line 3: not a number: abc\noil_drop: line 7: not a number: x1\n"},
        {"abc,def\n", v + v, "oil_drop: line 1: not a number: abc,def\n"},
    };
    for (const auto& c : cases) {
        const transcript got = run(c.input, from_file);
        EXPECT_EQ(got.out, c.out) << testing::PrintToString(c.input);
        EXPECT_EQ(got.err, c.err) << testing::PrintToString(c.input);
        EXPECT_EQ(got.status, 0) << testing::PrintToString(c.input);
    }
}

TEST(dialogue, a_file_with_a_byte_order_mark_is_read_as_utf8_in_any_locale)
{
    for (const bool marked : {false, true}) {
        const console gbk_locale{false, false, charset::gbk, true, &marked};
        const transcript got = run("\xef\xbc\x92\n\xa3\xb2\n", gbk_locale);
        // ２ in UTF-8, then in GBK: each has its hint only in its own character set (in GBK,
        // EF BC is a character, and 92 begins none).
        const std::string hint = " (switch the input method to half-width characters)";
        EXPECT_EQ(got.err, marked ? "oil_drop: line 1: not a number: \\xef\\xbc\\x92" + hint +
                                        "\noil_drop: line 2: not a number: \\xa3\\xb2\n"
                                  : "oil_drop: line 1: not a number: \xef\xbc\\x92\n"
                                    "oil_drop: line 2: not a number: \xa3\xb2" + hint + "\n");
    }
}

TEST(dialogue, on_a_terminal_messages_and_the_shell_start_a_line_of_their_own)
{
    const console piped_to_terminal{true, false, charset::utf8};
    const auto lines = arrival::by_lines;
    const struct {
        const char* input;
        console where;
        arrival how;
        std::string out;
        int status = 0;
    } cases[] = {
        {"200\n20\n", typed_at_terminal, lines, v + t + drop_200_20 + v + "\n"},
        {"200\n20\nabc\n", typed_at_terminal, lines, v + t + drop_200_20 + v + v + "\n"},
        {"200\n", typed_at_terminal, lines, v + t + "\n", 1},
        // The echo of the typed line end put the cursor at the start of a line.
        {"abc\n", typed_at_terminal, lines, v + v + "\n"},
        // A word that the end of input cut off, with no line end echoed.
        {"abc", typed_at_terminal, lines, v + "\n" + v + "\n"},
        {"abc def", typed_at_terminal, lines, v + "\n" + v + "\n"},
        // The prompt came after the line was typed and echoed, and the cursor stays behind it.
        {"200 abc\n", typed_at_terminal, lines, v + t + "\n" + t + "\n", 1},
        {"abc\n200 20\n", typed_at_terminal, arrival::at_once,
         v + "\n" + v + t + drop_200_20 + v + "\n"},
        {"abc\nxyz\n", typed_at_terminal, arrival::typed_ahead, v + "\n" + v + "\n" + v + "\n"},
        // Input not typed there is not echoed either.
        {"abc\n", piped_to_terminal, lines, v + "\n" + v + "\n"},
    };
    for (const auto& c : cases) {
        const transcript got = run(c.input, c.where, c.how);
        EXPECT_EQ(got.out, c.out) << testing::PrintToString(c.input);
        EXPECT_EQ(got.status, c.status) << c.input;
    }
}

}  // namespace
