#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue_fixtures.hpp"

namespace {

// The message after results that no drop can have.
const std::string impossible = "oil_drop: this cannot be a drop's charge: ";
const std::string below_one = impossible + "it is less than half an elementary charge, and every drop carries at least one\n";
const std::string swapped =
    " (are the voltage and the fall time swapped? the voltage comes first, in volts, then the time, in seconds)";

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
    {"a_reading_is_a_whole_word", "2e2.2e2\n200 20\n", v + v + t + drop_200_20 + v,
     "oil_drop: not a number: 2e2.2e2\n", 1},
    {"a_comment_runs_to_the_end_of_its_line", "# drop 1\n200 # V\n20#s\n20\n",
     v + t + t + drop_200_20 + v, "oil_drop: not a number: 20#s\n", 1},
    {"blank_lines_bring_no_prompt", "\n\n  200\n\n\r\n20\n", v + t + drop_200_20 + v, "", 0},
    {"no_line_end_at_the_end", "200\n20", v + t + drop_200_20 + v, "", 0},
    {"empty_input", "", v, "", 0},
    {"bad_voltage_is_asked_again", "abc\n200\n20\n", v + v + t + drop_200_20 + v,
     "oil_drop: not a number: abc\n", 1},
    {"bad_time_keeps_the_voltage", "200\nx1\n20\n", v + t + t + drop_200_20 + v,
     "oil_drop: not a number: x1\n", 1},
    {"rest_of_a_bad_line_is_dropped", "200\nabc 30\n20\n", v + t + t + drop_200_20 + v,
     "oil_drop: not a number: abc\n", 1},
    {"exponent_without_digits", "1e\n1e+ 5\n200\n20\n", v + v + v + t + drop_200_20 + v,
     "oil_drop: not a number: 1e\noil_drop: not a number: 1e+\n", 1},
    {"sign_or_point_alone", "-\n.\n+.e1\n200\n20\n", v + v + v + v + t + drop_200_20 + v,
     "oil_drop: not a number: -\noil_drop: not a number: .\noil_drop: not a number: +.e1\n", 1},
    {"no_words_for_numbers", "inf\nnan 1\n0x10\n", v + v + v + v,
     "oil_drop: not a number: inf\noil_drop: not a number: nan\n"
     "oil_drop: not a number: 0x10\n", 1},
    // An input method's full-width digits are read as theirs; its full stop is no point.
    {"full_width_digits", "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x90\n\xef\xbc\x92\xef\xbc\x90\n",
     v + t + drop_200_20 + v, "", 0},
    {"a_full_stop_is_no_point", "\xef\xbc\x92\xef\xbc\x90\xe3\x80\x82\xef\xbc\x95\n200\n20\n",
     v + v + t + drop_200_20 + v,
     "oil_drop: not a number: \xef\xbc\x92\xef\xbc\x90\xe3\x80\x82\xef\xbc\x95"
     " (switch the input method to half-width characters)\n", 1},
    {"control_characters_are_shown_escaped", "\x1b[2J\x7f\\x9b\n200\n20\n",
     v + v + t + drop_200_20 + v, "oil_drop: not a number: \\x1b[2J\\x7f\\\\x9b\n", 1},
    {"long_words_are_cut", std::string(50, 'a') + "\n200\n20\n", v + v + t + drop_200_20 + v,
     "oil_drop: not a number: " + std::string(40, 'a') + "...\n", 1},
    // A word that runs on past a number is cut as any word is.
    {"a_number_run_on_is_cut", "200" + std::string(50, 'V') + "\n", v + v,
     "oil_drop: not a number: 200" + std::string(37, 'V') + "...\n", 1},
    {"a_number_run_on_is_cut_between_characters", "200" + repeated("\xe4\xb8\xad", 14) + "\n", v + v,
     "oil_drop: not a number: 200" + repeated("\xe4\xb8\xad", 12) + "...\n", 1},  // 中
    {"an_ideographic_space_is_a_blank", "200\xe3\x80\x80" "20\xe3\x80\x80\n", v + t + drop_200_20 + v, "", 0},
    {"an_ideographic_comma_is_no_blank", "200\xe3\x80\x81" "20\n200 20\n", v + v + t + drop_200_20 + v,
     "oil_drop: not a number: 200\xe3\x80\x81" "20 (switch the input method to half-width characters)\n", 1},
    // The exponent of a long number is clamped, not overflowed: an infinite time, no charge.
    {"an_exponent_beyond_any_double", "200 " + std::string(50, '1') + "e9999999999999999999\n",
     v + t + results("0", "0", "-nan") + v, below_one, 1},
    {"words_are_not_cut_inside_a_character", std::string(39, 'a') + "\xc3\xa9" "b\n",
     v + v, "oil_drop: not a number: " + std::string(39, 'a') + "...\n", 1},
    // The word is kept long enough to see that its last whole character ends past the cut.
    {"a_four_byte_character_at_the_cut", std::string(39, 'a') + "\xf0\x9f\x98\x80\n",
     v + v, "oil_drop: not a number: " + std::string(39, 'a') + "...\n", 1},
    {"too_large_is_infinite_not_bad", "1e999\n20\n-1e999\n20\n",
     v + t + results("0", "0", "-nan") + v + t + results("-0", "0", "-nan") + v, below_one + below_one, 1},
    {"too_small_is_zero", "1e-999\n20\n", v + t + results("inf", "-2147483648", "-inf") + v,
     impossible + "no drop hangs still at 0 V\n", 1},
    // Written as computed, and said to be no drop's, with the readings swapped where they would be one.
    {"special_results_are_written_as_values", "400 50\n200 -1\n",
     v + t + results("3.66587e-20", "0", "inf") + v + t + results("-nan", "-2147483648", "-nan") + v,
     below_one + impossible + "a fall time must be more than 0 s\n", 1},
    {"swapped_readings_are_asked_about", "18.6 236\n236 18.6\n",
     v + t + results("6.01352e-20", "0", "inf") + v + t + results("3.00097e-19", "2", "1.50048e-19") + v,
     impossible + "it is less than half an elementary charge, and every drop carries at least one" + swapped + "\n", 1},
    {"end_inside_a_drop", "200\n", v + t,
     "oil_drop: input ended before this voltage's fall time; the drop was lost\n", 1},
    // A heading is a file's: typed, it is a word like any other.
    {"no_heading_but_in_a_file", "U/V\n", v + v, "oil_drop: not a number: U/V\n", 1},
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
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A word is judged whole before the next prompt, which shows which reading the word answered.
TEST(dialogue, a_word_is_judged_whole_before_the_next_prompt)
{
    const struct {
        const char* input;
        std::string out;
    } cases[] = {
        {"200mV 20\n", v + v},
        {"200V 20\n", v + t + drop_200_20 + v},
        {"200 V 20 s\n", v + t + drop_200_20 + v},
        {"U=200 t=20\n", v + t + drop_200_20 + v},
        {"t=20\n", v + v},
        {"200-V\n", v + v},
        {"200 20-V\n", v + t + v},
        {"200\n20-V\n", v + t + t},
        {"200 20-5-V\n", v + t + v},
        {"200-20\n", v + v},
        // Typed ahead, a line may hold any number of drops.
        {"200 20 150 15 abc\n", v + t + drop_200_20 + v + t + results("6.61885e-19", "4", "1.65471e-19") + v + v},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.input).out, c.out) << c.input;
}

TEST(dialogue, on_a_terminal_messages_and_the_shell_start_a_line_of_their_own)
{
    const dialogue_setting piped_to_terminal{.out = output_to::terminal, .in = input_from::file, .shown_in = charset::utf8};
    const auto lines = arrival::by_lines;
    const struct {
        const char* input;
        dialogue_setting where;
        arrival how;
        std::string out;
        int status = 1;  // each but the first has a message
    } cases[] = {
        {"200\n20\n", typed_at_terminal, lines, v + t + drop_200_20 + v + "\n", 0},
        {"200\n20\nabc\n", typed_at_terminal, lines, v + t + drop_200_20 + v + v + "\n"},
        {"200\n", typed_at_terminal, lines, v + t + "\n"},
        // The echo of the typed line end put the cursor at the start of a line.
        {"abc\n", typed_at_terminal, lines, v + v + "\n"},
        // A word that the end of input cut off, with no line end echoed.
        {"abc", typed_at_terminal, lines, v + "\n" + v + "\n"},
        {"abc def", typed_at_terminal, lines, v + "\n" + v + "\n"},
        // The prompt came after the line was typed and echoed, and the cursor stays behind it.
        {"200 abc\n", typed_at_terminal, lines, v + t + "\n" + v + "\n"},
        {"200-20s\n", typed_at_terminal, lines, v + v + "\n"},
        {"200 20s\n", typed_at_terminal, lines, v + t + drop_200_20 + v + "\n", 0},
        {"200 20ms\n", typed_at_terminal, lines, v + t + "\n" + v + "\n"},
        // Typed, a drop's readings may go on two lines with others: no flag.
        {"200\n20 150\n15\n", typed_at_terminal, lines,
         v + t + drop_200_20 + v + t + results("6.61885e-19", "4", "1.65471e-19") + v + "\n", 0},
        // A comment is passed over as a blank line is, with no prompt again, and its line's
        // end was echoed as any line's.
        {"# drop 1\n200 20\n", typed_at_terminal, lines, v + t + drop_200_20 + v + "\n", 0},
        // Ended after a blank or a comment line, whose echoed line end left the cursor at the
        // start of a line: no empty line before the shell's prompt.
        {"200 20\n\n", typed_at_terminal, lines, v + t + drop_200_20 + v, 0},
        {"# drop 1\n", typed_at_terminal, lines, v, 0},
        {"200 #c\nabc\n", typed_at_terminal, lines, v + t + t + "\n"},
        {"200 20 #c\nabc\n", typed_at_terminal, lines, v + t + drop_200_20 + v + v + "\n"},
        {"abc\n200 20\n", typed_at_terminal, arrival::at_once,
         v + "\n" + v + t + drop_200_20 + v + "\n"},
        {"abc\nxyz\n", typed_at_terminal, arrival::typed_ahead, v + "\n" + v + "\n" + v + "\n"},
        // Input not typed there is not echoed either.
        {"200 abc\n", piped_to_terminal, lines, v + "\n" + v + "\n"},
    };
    for (const auto& c : cases) {
        const transcript got = run(c.input, c.where, c.how);
        EXPECT_EQ(got.out, c.out) << testing::PrintToString(c.input);
        EXPECT_EQ(got.status, c.status) << c.input;
    }
}

// Ａ1 in UTF-8, then in GBK, read where messages are GBK: each word is read as UTF-8 if it is UTF-8,
// else as GB18030, and shown as typed, with its hint; in a file with a byte-order mark, only as
// UTF-8.
TEST(dialogue, a_file_with_a_byte_order_mark_is_read_as_utf8_in_any_locale)
{
    for (const bool marked : {false, true}) {
        input_text decoded;
        decoded.marked = marked;
        const dialogue_setting gbk_locale{.in = input_from::file, .shown_in = charset::gbk, .input = &decoded};
        const transcript got = run("\xef\xbc\xa1" "1\n\xa3\xc1" "1\n", gbk_locale);
        const std::string hint = " (switch the input method to half-width characters)";
        EXPECT_EQ(got.err, "oil_drop: line 1: not a number: \xa3\xc1" "1" + hint +
                               "\noil_drop: line 2: not a number: " +
                               (marked ? "\\xa3\\xc1" "1\n" : "\xa3\xc1" "1" + hint + "\n"));
    }
}


}  // namespace

// A file that holds a drop a line loses a drop for each line with one reading, in every form
// alike, and no drop is made of two lines' readings.
TEST(output_forms, a_line_with_one_reading_loses_its_drop_in_every_form)
{
    const auto lost = [](int line) {
        return "oil_drop: line " + std::to_string(line) +
               ": one reading on this line, where each line holds a drop's voltage and its fall time; "
               "the drop was lost\n";
    };
    for (std::size_t form = 0; form < output_form_count; ++form) {
        std::istringstream in("200 20\n150\n15\n100 10\n");
        std::ostringstream out, err;
        const dialogue_setting where{.in = input_from::file, .form = static_cast<output_form>(form)};
        EXPECT_EQ(read_as_program({}, in, out, err, gbk_labels, where, english), 1);
        EXPECT_EQ(err.str(), lost(2) + lost(3)) << form;
    }
}

