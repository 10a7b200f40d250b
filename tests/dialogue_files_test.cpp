#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "dialogue_fixtures.hpp"
#include "input_text.hpp"

// The dialogue reading files: their layouts, comments, the table, a byte-order mark.

namespace {
// The results alone, without the prompts.
std::string results_in(std::string out)
{
    for (const std::string& prompt : {v, t})
        for (std::size_t at; (at = out.find(prompt)) != out.npos;)
            out.erase(at, prompt.size());
    return out;
}

// Read from a file, as a student's readings or a spreadsheet's export are: every drop that comes
// out is one of the good drops, in order, and every message names the line that it is about.
TEST(dialogue, a_files_drops_never_shift)
{
    const dialogue_setting from_file{.in = input_from::file, .shown_in = charset::utf8};
    const std::string comma =
        " (separate the readings with blanks and write a decimal with a point, or name the columns in a heading line)";
    const std::string half_width = " (switch the input method to half-width characters)";
    const std::string unit = " (write the voltage in volts and the fall time in seconds, as in 200 or 200V, 20 or 20s)";
    const std::string remark = " (the drop was not computed; a remark goes after #)";
    const std::string labels = " (label both readings, each once, as in U=200 t=20, or neither)";
    const std::string points = " (a reading has one decimal point; separate the readings with blanks)";
    const auto lone = [](int line) {
        return "line " + std::to_string(line) +
               ": one reading on this line, where each line holds a drop's voltage and its fall time; the drop was lost";
    };
    const auto two = [](int line, int voltage_line = 0) {
        return "line " + std::to_string(line) + ": 2 readings on one line, where each line holds one reading" +
               (voltage_line > 0 ? "; the voltage on line " + std::to_string(voltage_line) + " was lost with them" : "");
    };
    const auto crowded = [](int line, int readings, bool numbered = false, int voltage_line = 0) {
        return "line " + std::to_string(line) + ": " + std::to_string(readings) +
               " readings on one line; a line holds a drop's voltage and its fall time" +
               (voltage_line > 0 ? "; the voltage on line " + std::to_string(voltage_line) + " was lost with them" : "") +
               (numbered ? " (is the first column a drop number? name the columns in a heading line, as in No voltage time)"
                         : " (name the columns in a heading line, as in voltage time1 time2)");
    };
    const auto lost = [](int line) {
        return "line " + std::to_string(line) +
               ": input ended before this voltage's fall time; the drop was lost";
    };
    const struct {
        std::string input;
        std::string drops;  // the good drops, as a clean file gives them
        std::vector<std::string> messages;
    } cases[] = {
        // A stray word takes its line's voltage along, and the later drops stay paired.
        {"236 18.6\n215 ? 22.4\n198 27.3\n312.5 9.8\n200 20\n", "236 18.6\n198 27.3\n312.5 9.8\n200 20\n",
         {"line 2: not a number: ?"}},
        // Lone CR line ends, and CR LF.
        {"236 18.6\r215mV 22.4\r198 27.3\r312.5 9.8\r200 20\r", "236 18.6\n198 27.3\n312.5 9.8\n200 20\n",
         {"line 2: not a number: 215mV" + unit}},
        {"236 18.6\r\n\r\n215 x\r\n\r198 27.3\r\n", "236 18.6\n198 27.3\n", {"line 3: not a number: x"}},
        {"200\r20\nabc\n", "200 20\n", {"line 3: not a number: abc"}},
        {"200,20\n150,15\n", "",
         {"line 1: not a number: 200,20" + comma, "line 2: not a number: 150,15" + comma}},
        // A reading is a whole word: one that runs on is refused whole, time as well as voltage.
        {"236\n18\xe3\x80\x82" "6\n18.6\n", "236 18.6\n", {"line 2: not a number: 18\xe3\x80\x82" "6" + half_width}},
        {"312.5 9,8\n200 20\n", "200 20\n", {"line 1: not a number: 9,8" + comma}},
        {"200 20ms\n150 15\n", "150 15\n", {"line 1: not a number: 20ms" + unit}},
        {"200\n20-V\n20\n", "200 20\n", {"line 2: not a number: 20-V"}},
        {"200kV 20\n200-V 20\n200.5.x\n200+ 20\n150 15\n", "150 15\n",
         {"line 1: not a number: 200kV" + unit, "line 2: not a number: 200-V",
          "line 3: not a number: 200.5.x" + points, "line 4: not a number: 200+"}},
        {"200-20V 150 15\n", "", {"line 1: not a number: 200-20V"}},
        {"200 20-5V 7\n150 15\n", "150 15\n", {"line 1: not a number: 20-5V"}},
        {"250.5 18.2\nabc,def\n250,5 18,2\n", "250.5 18.2\n",
         {"line 2: not a number: abc,def", "line 3: not a number: 250,5" + comma}},
        // What the stream would read as two numbers is no reading: a dot typed for a blank, a date.
        {"198.27.3\n200 20\n", "200 20\n", {"line 1: not a number: 198.27.3" + points}},
        {"198 27..3\n200 20\n", "200 20\n", {"line 1: not a number: 27..3" + points}},
        {"2024.5.12\n200 20\n", "200 20\n", {"line 1: not a number: 2024.5.12" + points}},
        {"1.2.3 200-20 2e2e2\n150 15\n", "150 15\n", {"line 1: not a number: 1.2.3" + points}},
        {"200 20\n200-20\n150 15\n", "200 20\n150 15\n", {"line 2: not a number: 200-20"}},
        // A bad word on a later line keeps the voltage, on the voltage's line takes it along.
        {"\n\nab1\n\n200\n\n  x1 \n20\n", "200 20\n",
         {"line 3: not a number: ab1", "line 7: not a number: x1"}},
        {"200\nx 150\n20\n", "200 20\n", {"line 2: not a number: x"}},
        {"200\n20-150 15\n", "", {"line 2: not a number: 20-150", lost(1)}},
        // A line holds one drop at most: a column of drop numbers or of counts, a time taken
        // again, two drops on a line. None of its readings is used, nor the drop it ends.
        {"1 414 13.07\n2 236 18.6\n", "", {crowded(1, 3, true), crowded(2, 3, true)}},
        {"414 13.07 4\n236 18.6 2\n200 20\n", "200 20\n", {crowded(1, 3), crowded(2, 3)}},
        {"128.3 19.6 19.6 19.6\n200 20\n", "200 20\n", {crowded(1, 4)}},
        {"200 20 150 15\n236 18.6\n", "236 18.6\n", {crowded(1, 4)}},
        {"200 20 150\n15\n", "", {crowded(1, 3), lost(2)}},
        {"200\n20 150 15\n236 18.6\n", "", {crowded(2, 3, true, 1), two(3)}},
        {"1 200 20 x 5 # note\n236 18.6\n", "236 18.6\n", {crowded(1, 4, true)}},
        // A word after a drop's time refuses the line with the drop, wherever its voltage is.
        {"200 20 abc\n150 15\n", "150 15\n", {"line 1: not a number: abc" + remark}},
        {"1 236 18.6s\n150 15\n", "150 15\n", {crowded(1, 3, true)}},
        {"1 236 18.6ms\n150 15\n", "150 15\n", {crowded(1, 3, true)}},
        {"236 18.6ms\n150 15\n", "150 15\n", {"line 1: not a number: 18.6ms" + unit}},
        {"200\n20 30-5\n150\n15\n", "150 15\n", {"line 2: not a number: 30-5"}},
        {"200\n20 30s\n", "", {two(2, 1)}},
        {"200\n20 150 abc\n236\n18.6\n", "236 18.6\n", {"line 2: not a number: abc" + remark}},
        {"200\n\n20 abc\n", "", {"line 3: not a number: abc"}},
        // A forgotten reading costs one drop: the first line with readings lays the file out.
        {"236 18.6\n215 22.4\n198\n312.5 9.8\n200 20\n", "236 18.6\n215 22.4\n312.5 9.8\n200 20\n", {lone(3)}},
        {"200\n20 150\n15\n", "", {two(2, 1), lost(3)}},
        {"200 20\n150\n15\n100 10\n", "200 20\n100 10\n", {lone(2), lone(3)}},
        {"?\n200\n20\n150 15\n100\n10\n", "200 20\n100 10\n", {"line 1: not a number: ?", two(4)}},
        // One drop to a line, or a reading to a line, is as it should be.
        {"200\n20\n150\n15\n", "200 20\n150 15\n", {}},
        {"236 18.6\n198 27.3\n", "236 18.6\n198 27.3\n", {}},
        {"200\n20\n150\n", "200 20\n", {lost(3)}},
        // Headings and comments are passed over in silence; any other line is refused.
        {"U/V t/s\r\n236 18.6\r\n", "236 18.6\n", {}},
        {"\xe7\x94\xb5\xe5\x8e\x8b(V) \xe6\x97\xb6\xe9\x97\xb4(s)\r\n236 18.6\r\n", "236 18.6\n", {}},
        {"Oil drops\nvoltage,time\n\n200 20\n", "200 20\n", {}},
        {"# group 3, 2024-05-12\n200 20 # drop 1\n#\n150 # volts\n15\n", "200 20\n", {lone(4), lone(5)}},
        {"# group 3, 2024-05-12\n200 # drop 1\n#\n20 # seconds\n", "200 20\n", {}},
        {"200 20\nU/V t/s\n", "200 20\n", {"line 2: not a number: U/V"}},
        {"abc 3\nU/V t/s\n200 20\n", "200 20\n", {"line 1: not a number: abc"}},
        {"ab3 4\nvolts seconds\n200 20\n", "200 20\n", {"line 1: not a number: ab3", "line 2: not a number: volts"}},
        {"ab3 # 4\nU/V t/s\n200 20\n", "200 20\n", {"line 1: not a number: ab3"}},
        {"Group 3\n200 20\n", "200 20\n", {"line 1: not a number: Group"}},
        {"V=200 t=20\n200 20\n", "200 20\n200 20\n", {}},
        {"V=200 20\n200 t=20\n150 15\n", "150 15\n",
         {"line 1: one reading labelled and the other not, or one named twice: 20" + labels,
          "line 2: one reading labelled and the other not, or one named twice: t=20" + labels}},
        {"\xe7\x94\xb5\xe5\x8e\x8b 200\n150 15\n", "150 15\n", {"line 1: not a number: \xe7\x94\xb5\xe5\x8e\x8b"}},
        {"\xef\xbc\x92\xef\xbc\x90\xef\xbc\x90 \xef\xbc\x92\xef\xbc\x90\n200 20\n", "200 20\n200 20\n", {}},
        {"\xef\xbc\x92\xef\xbc\x90\xef\xbc\x90\xef\xbc\x8c\xef\xbc\x92\xef\xbc\x90\n200 20\n", "200 20\n",
         {"line 1: not a number: \xef\xbc\x92\xef\xbc\x90\xef\xbc\x90\xef\xbc\x8c\xef\xbc\x92\xef\xbc\x90" + half_width}},
        {"?\n200 20\n", "200 20\n", {"line 1: not a number: ?"}},
        {"U/V\x01 t/s\n\x80\x81 x\n200 20\n", "200 20\n",
         {"line 1: not a number: U/V\\x01", "line 2: not a number: \\x80\\x81"}},
        // Only at a terminal does a word that asks to stop get the way to end.
        {"200 20\nquit\n", "200 20\n", {"line 2: not a number: quit"}},
    };
    for (const auto& c : cases) {
        const transcript got = run(c.input, from_file);
        EXPECT_EQ(results_in(got.out), results_in(run(c.drops).out)) << testing::PrintToString(c.input);
        std::string err;
        for (const std::string& message : c.messages)
            err += "oil_drop: " + message + "\n";
        EXPECT_EQ(got.err, err) << testing::PrintToString(c.input);
        EXPECT_EQ(got.status, c.messages.empty() ? 0 : 1) << testing::PrintToString(c.input);
    }
}

// A comment cut by the end of what has arrived is taken whole once the rest comes.
TEST(dialogue, a_comment_that_arrives_in_pieces_is_one)
{
    const dialogue_setting from_pipe{.in = input_from::file, .shown_in = charset::utf8};
    for (const char* input : {"200 # a comment\n20\n", "200 20 # one\n  # two\n150 15 #\n"})
        for (const dialogue_setting& where : {piped, from_pipe}) {
            const transcript whole = run(input, where), pieces = run(input, where, arrival::in_pieces);
            EXPECT_EQ(pieces.out, whole.out) << input;
            EXPECT_EQ(pieces.err, "") << input;
            EXPECT_EQ(pieces.status, 0) << input;
        }
}

// Looking for another reading on the time's line reads no further than that line: a drop from a
// pipe, a reading a line, is answered before the next line arrives.
TEST(dialogue, a_drop_is_answered_before_the_next_line_is_read)
{
    const dialogue_setting from_pipe{.in = input_from::file, .shown_in = charset::utf8};
    line_input lines("200\n20\n150\n15\n");
    std::istream in(&lines);
    std::ostringstream out, err;
    lines.watched = &out;
    EXPECT_EQ(run_dialogue(in, out, err, gbk_labels, from_pipe, english), 0);
    ASSERT_GE(lines.written_before_line.size(), 3u);
    EXPECT_EQ(lines.written_before_line[2], v + t + drop_200_20 + v);
}

// The table a spreadsheet opens: a header, then a row a drop, with the line of its voltage, its
// readings as read and its results; no prompts, at a terminal neither.
TEST(dialogue, a_table_has_a_row_a_drop)
{
    const dialogue_setting table{.in = input_from::file, .shown_in = charset::utf8, .form = output_form::table};
    const dialogue_setting typed_table{.out = output_to::terminal, .shown_in = charset::utf8, .form = output_form::table};
    const dialogue_setting piped_table{.out = output_to::terminal, .in = input_from::file, .shown_in = charset::utf8, .form = output_form::table};
    const std::string header = "line,voltage,time,electric_charge,number,electron\n";
    const struct {
        std::string input;
        dialogue_setting where;
        std::string out;
        int status;
    } cases[] = {
        {"200 20\n250.5 18.6\n", table,
         header + "1,200,20,3.15867e-19,2,1.57933e-19\n2,250.5,18.6,2.82726e-19,2,1.41363e-19\n", 0},
        {"", table, header, 0},
        // A refused line leaves its number out; a drop on two lines has its voltage's.
        {"200 20\n215 ? 22.4\n\n200 20\n", table,
         header + "1,200,20,3.15867e-19,2,1.57933e-19\n4,200,20,3.15867e-19,2,1.57933e-19\n", 1},
        {"?\n\n200\n20\n", table, header + "3,200,20,3.15867e-19,2,1.57933e-19\n", 1},
        // No row for results that no drop can have: each is said instead.
        {"400 50\n0 20\n200 -1\n1e-5 1e999\n150 15\n", table,
         header + "5,150,15,6.61885e-19,4,1.65471e-19\n", 1},
        {"200\nabc\n20\n", typed_table, header + "1,200,20,3.15867e-19,2,1.57933e-19\n", 1},
        {"2a0\n200 20\n", piped_table, header + "2,200,20,3.15867e-19,2,1.57933e-19\n", 1},
        // Typed without a line end and sent with Ctrl-D: the row, and the message, on a line of
        // their own.
        {"200 20", typed_table, header + "\n1,200,20,3.15867e-19,2,1.57933e-19\n", 0},
        {"abc", typed_table, header + "\n", 1},
        {"150", typed_table, header + "\n", 1},
        {"U/V t/s\n# 2024-05-12\n200 20 # 1\n", table, header + "3,200,20,3.15867e-19,2,1.57933e-19\n", 0},
        {"200 20 # 1\n150 15 \n", typed_table,
         header + "1,200,20,3.15867e-19,2,1.57933e-19\n2,150,15,6.61885e-19,4,1.65471e-19\n", 0},
        // A typed line is echoed whole, line end and all, before any of it is read.
        {"200 20 150 15\n", typed_table,
         header + "1,200,20,3.15867e-19,2,1.57933e-19\n1,150,15,6.61885e-19,4,1.65471e-19\n", 0},
        {"200 20 abc\n", typed_table, header + "1,200,20,3.15867e-19,2,1.57933e-19\n", 1},
        // A reading's shortest text: from its typed digits where they are few, and from the
        // double where they are many.
        {"200 20.1234567\n200 20." + std::string(30, '0') + "1\n", table,
         header + "1,200,20.1234567,3.12817e-19,2,1.56409e-19\n2,200,20,3.15867e-19,2,1.57933e-19\n", 0},
    };
    for (const auto& c : cases) {
        const transcript got = run(c.input, c.where, arrival::by_lines);
        EXPECT_EQ(got.out, c.out) << testing::PrintToString(c.input);
        EXPECT_EQ(got.status, c.status) << testing::PrintToString(c.input);
    }
    // A reading forgotten in a file of a reading a line loses the voltage before it, and no row
    // pairs readings across a line with two.
    const transcript lost = run("200\n20 150\n15\n20\n", table);
    EXPECT_EQ(lost.out, header + "3,15,20,4.21156e-18,26,1.61983e-19\n");
    EXPECT_EQ(lost.err, "oil_drop: line 2: 2 readings on one line, where each line holds one reading; "
                        "the voltage on line 1 was lost with them\n");
}

}  // namespace
