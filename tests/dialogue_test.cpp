#include "dialogue.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const std::string v(gbk_texts.voltage);
const std::string t(gbk_texts.time);

std::string results(const char* electric_charge, const char* number, const char* electron)
{
    return std::string(gbk_texts.electric_charge) + electric_charge + "\n" +
           std::string(gbk_texts.number) + number + "\n" + std::string(gbk_texts.electron) +
           electron + "\n";
}

const std::string drop_200_20 = results("3.15867e-19", "2", "1.57933e-19");

struct transcript {
    std::string out, err;
    int status;
};

transcript run(const std::string& input, bool terminal = false)
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = run_dialogue(in, out, err, gbk_texts, terminal);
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
    {"no_words_for_numbers", "inf\nnan 1\n0x10\n",
     v + v + v + t + t, "oil_drop: not a number: inf\noil_drop: not a number: nan\n"
     "oil_drop: not a number: x10\noil_drop: input ended before the fall time; the last drop "
     "was lost\n", 1},
    {"full_width_digits", "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x90\n200\n20\n",
     v + v + t + drop_200_20 + v,
     "oil_drop: not a number: \xef\xbc\x92\xef\xbc\x90\xef\xbc\x90\n", 0},
    {"control_characters_are_shown_escaped", "\x1b[2J\x7f\n200\n20\n",
     v + v + t + drop_200_20 + v, "oil_drop: not a number: \\x1b[2J\\x7f\n", 0},
    {"long_words_are_cut", std::string(50, 'a') + "\n200\n20\n", v + v + t + drop_200_20 + v,
     "oil_drop: not a number: " + std::string(40, 'a') + "...\n", 0},
    {"words_are_not_cut_inside_a_character", std::string(39, 'a') + "\xc3\xa9" "b\n",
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

TEST(dialogue, a_terminal_gets_a_line_end_at_the_end_of_input)
{
    EXPECT_EQ(run("200\n20\n", true).out, v + t + drop_200_20 + v + "\n");
    const transcript inside = run("200\n", true);
    EXPECT_EQ(inside.out, v + t + "\n");
    EXPECT_EQ(inside.status, 1);
}

// Accepts nothing, as a full disk does.
class full_device : public std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(dialogue, output_that_cannot_be_written_ends_with_status_1)
{
    std::string input;
    for (int i = 0; i < 10000; ++i)
        input += "200 20\n";
    std::istringstream in(input);
    full_device device;
    std::ostream out(&device);
    std::ostringstream err;
    EXPECT_EQ(run_dialogue(in, out, err, gbk_texts, false), 1);
    EXPECT_EQ(err.str(), "oil_drop: write error on standard output\n");
    // It gave up at once rather than reading on.
    EXPECT_GT(in.rdbuf()->in_avail(), static_cast<std::streamsize>(input.size() - 100));
}

}  // namespace
