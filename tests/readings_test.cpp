#include "reading_log.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <iterator>
#include <sstream>
#include <string>

namespace {

struct readings_case {
    std::string input;
    std::string from_file;
    std::string typed;
};

const readings_case readings_cases[] = {
    {"100 5\n200 6\n", "100@1 5@1 | 200@2 6@2 | end", "100@1 5@1 | 200@2 6@2 | end"},
    {"100 5\r\n200 6\r300 7", "100@1 5@1 | 200@2 6@2 | 300@3 7@3 | end", "100@1 5@1 | 200@2 6@2 | 300@3 7@3 | end"},
    {"", "end", "end"},
    {"100\n", "lost", "lost"},
    {"100 # no time\n\n", "lost", "lost"},
    // Typed, a line may hold several drops; from a file it holds one.
    {"100 5 200 6\n", "crowded@1 x4 heading drop | end", "100@1 5@1 | 200@1 6@1 | end"},
    {"100 5 200\n", "crowded@1 x3 heading drop | end", "100@1 5@1 | lost"},
    {"100 5 7 x 8 # 9\n1 2", "crowded@1 x4 heading drop | 1@2 2@2 | end", "100@1 5@1 | no x@1 drop | 1@2 2@2 | end"},
    // A first reading that is a whole number below the next may count drops.
    {"1 100 5\n", "crowded@1 x3 numbered drop | end", "1@1 100@1 | lost"},
    {"5 5 7\n", "crowded@1 x3 heading drop | end", "5@1 5@1 | lost"},
    {"1.0 100 5\n", "crowded@1 x3 heading drop | end", "1@1 100@1 | lost"},
    {"+1 100 5\n", "crowded@1 x3 heading drop | end", "1@1 100@1 | lost"},
    {"100\n5 200 300\n", "crowded@2 x3 lost@1 numbered drop | end", "100@1 5@2 | 200@2 300@2 | end"},
    {"100\n50 20 300\n", "crowded@2 x3 lost@1 heading drop | end", "100@1 50@2 | 20@2 300@2 | end"},
    // A word after the time on its line takes the drop; a refused time on a later line does not.
    {"100 5 x\n200 6", "no x@1 remark drop | 200@2 6@2 | end", "100@1 5@1 | no x@1 drop | 200@2 6@2 | end"},
    {"100 5V\n200 6", "no 5V@1 swapped drop | 200@2 6@2 | end", "no 5V@1 swapped drop | 200@2 6@2 | end"},
    {"100\nx\n5\n", "no x@2 | 100@1 5@3 | end", "no x@2 | 100@1 5@3 | end"},
    {"100\nx 5\n6\n", "no x@2 | 100@1 6@3 | end", "no x@2 | 100@1 6@3 | end"},
    // From a file, the first line with readings lays it out: a reading a line, or a drop a line.
    {"100\n5 200\n6\n", "two@2 x2 lost@1 drop | lost", "100@1 5@2 | 200@2 6@3 | end"},
    {"100 5\n200\n6\n", "100@1 5@1 | lone@2 drop | lone@3 drop | end", "100@1 5@1 | 200@2 6@3 | end"},
    {"100\n5\n200\n6\n", "100@1 5@2 | 200@3 6@4 | end", "100@1 5@2 | 200@3 6@4 | end"},
    // A heading is passed over from a file, before the first reading only.
    {"U/V t/s\n100 5\n", "100@2 5@2 | end", "no U/V@1 drop | 100@2 5@2 | end"},
    {"U/V t/s\r\nvolts seconds\r\n100 5", "100@3 5@3 | end", "no U/V@1 drop | no volts@2 drop | 100@3 5@3 | end"},
    {"\xe7\x94\xb5\xe5\x8e\x8b \xe6\x97\xb6\xe9\x97\xb4\n100 5", "100@2 5@2 | end",
     "no \xe7\x94\xb5\xe5\x8e\x8b@1 drop | 100@2 5@2 | end"},
    {"100 5\nU t\n200 6", "100@1 5@1 | no U@2 drop | 200@3 6@3 | end",
     "100@1 5@1 | no U@2 drop | 200@3 6@3 | end"},
    // A line with a number is no heading, and after it none comes: so too where the number was
    // among what a refused line dropped.
    // A column heading is one before the first drop, after a refused line too.
    {"U 7\nU t\n100 5", "no U@1 drop | 100@3 5@3 | end",
     "no U@1 drop | no U@2 drop | 100@3 5@3 | end"},
    {"1x 7\nU t\n100 5", "no 1x@1 drop | 100@3 5@3 | end",
     "no 1x@1 drop | no U@2 drop | 100@3 5@3 | end"},
    {"1x y\nU t\n100 5", "no 1x@1 drop | 100@3 5@3 | end",
     "no 1x@1 drop | no U@2 drop | 100@3 5@3 | end"},
    {"U t5\nU t\n100 5", "100@3 5@3 | end",
     "no U@1 drop | no U@2 drop | 100@3 5@3 | end"},
    // A sign with no label, and a word of ideographic spaces after a reading, at a line's end too.
    {"=263 20\nU=263 =20\n", "no =263@1 drop | no =20@2 drop | end", "no =263@1 drop | no =20@2 drop | end"},
    {"200 \xe3\x80\x80\n20\n", "200@1 20@2 | end", "200@1 20@2 | end"},
    {"200 20 \xe3\x80\x80\n150 15\n", "200@1 20@1 | 150@2 15@2 | end", "200@1 20@1 | 150@2 15@2 | end"},
    // Nine readings apart by ideographic spaces are held to be read; ten are one word refused.
    {"9\xe3\x80\x80" "8\xe3\x80\x80" "7\xe3\x80\x80" "6\xe3\x80\x80" "5\xe3\x80\x80" "4\xe3\x80\x80" "3\xe3\x80\x80" "2\xe3\x80\x80" "1 1\n",
     "crowded@1 x10 heading drop | end", "9@1 8@1 | 7@1 6@1 | 5@1 4@1 | 3@1 2@1 | 1@1 1@1 | end"},
    {"9\xe3\x80\x80" "8\xe3\x80\x80" "7\xe3\x80\x80" "6\xe3\x80\x80" "5\xe3\x80\x80" "4\xe3\x80\x80" "3\xe3\x80\x80" "2\xe3\x80\x80" "1\xe3\x80\x80" "1\n",
     "no 9\xe3\x80\x80" "8\xe3\x80\x80" "7\xe3\x80\x80" "6\xe3\x80\x80" "5\xe3\x80\x80" "4\xe3\x80\x80" "3\xe3\x80\x80" "2\xe3\x80\x80" "1\xe3\x80\x80" "1@1 drop | end",
     "no 9\xe3\x80\x80" "8\xe3\x80\x80" "7\xe3\x80\x80" "6\xe3\x80\x80" "5\xe3\x80\x80" "4\xe3\x80\x80" "3\xe3\x80\x80" "2\xe3\x80\x80" "1\xe3\x80\x80" "1@1 drop | end"},
    // A number beyond the sixteen words held, or one too long to be read in place, ends the lines
    // that may be a heading as any number does.
    {"x x x x x x x x x x x x x x x x y1 5\nfoo bar\n200 20\n", "no x@1 drop | no foo@2 drop | 200@3 20@3 | end",
     "no x@1 drop | no foo@2 drop | 200@3 20@3 | end"},
    {"x " + std::string(70, '1') + "\nfoo bar\n200 20\n", "no x@1 drop | no foo@2 drop | 200@3 20@3 | end",
     "no x@1 drop | no foo@2 drop | 200@3 20@3 | end"},
    // A column heading before the first drop only, though a voltage was read or a line refused;
    // while a voltage waits, a heading is a word refused, and after the first drop, a line that
    // begins with a number is no heading, whatever follows it.
    {"200\n2.5 20 30\nU t n\n100 5 1\n", "crowded@2 x3 lost@1 heading drop | 100@4 5@4 | end",
     "200@1 2.5@2 | 20@2 30@2 | no U@3 drop | 100@4 5@4 | lost"},
    {"200\nU t\n5\n", "no U@2 | 200@1 5@3 | end", "no U@2 | 200@1 5@3 | end"},
    {"200 20\nU t n\n150.5 15 1\n", "200@1 20@1 | no U@2 drop | crowded@3 x3 heading drop | end",
     "200@1 20@1 | no U@2 drop | 150.5@3 15@3 | lost"},
    {"200 20\n200 U/kV\n150 15\n", "200@1 20@1 | no U/kV@2 drop | 150@3 15@3 | end",
     "200@1 20@1 | no U/kV@2 drop | 150@3 15@3 | end"},
    // A heading too long to be held whole, of more than sixteen words, a word too long or a quote
    // left open, names a reading in another unit, or the time first, as a short one does.
    {"Voltage in kV and time in seconds of our drops measured by group three on the eighteenth of December\n0.2 20\n",
     "unit kV@1 drop | end", "no Voltage@1 drop | 0.2@2 20@2 | end"},
    {"Time (s) and voltage (V) of our drops measured by group three on the eighteenth of December\n20 200\n",
     "time first and@1 drop | end", "no Time@1 drop | 20@2 200@2 | end"},
    {"Drops of group three measured on the eighteenth of December by Zhang Wei and Li voltage (kV) and time (ms)\n0.2 20\n",
     "unit voltage (kV)@1 drop | end", "no Drops@1 drop | 0.2@2 20@2 | end"},
    {"Drops of group three measured on the eighteenth of December by Zhang Wei and Li Na with voltage in kV\n0.2 20\n",
     "unit kV@1 drop | end", "no Drops@1 drop | 0.2@2 20@2 | end"},
    {"Drops of group three measured on the eighteenth of December by Zhang Wei and Li Na with U/kV\n0.2 20\n",
     "unit U/kV@1 drop | end", "no Drops@1 drop | 0.2@2 20@2 | end"},
    {"Drops of group three measured on the eighteenth of December by Zhang Wei and Li Na in \xd0\xa1\xca\xb1\n0.005 200\n",
     "unit \xd0\xa1\xca\xb1@1 drop | end", "no Drops@1 drop | 0.005@2 200@2 | end"},
    {"Drops of group three measured on the eighteenth of December by Zhang Wei and Li voltage (V) and time (s)\n200 20\n",
     "200@2 20@2 | end", "no Drops@1 drop | 200@2 20@2 | end"},
    {"U/kV t/s " + std::string(130, 'x') + "\n0.2 20\n", "unit U/kV@1 drop | end", "no U/kV@1 drop | 0.2@2 20@2 | end"},
    {"Voltage (kV) Time (s) \"x\n0.2 20\n", "unit Voltage (kV)@1 drop | end", "no Voltage@1 drop | 0.2@2 20@2 | end"},
};

void PrintTo(const readings_case& c, std::ostream* os) { *os << testing::PrintToString(c.input); }

class readings_test : public testing::TestWithParam<readings_case> {};

}  // namespace

TEST_P(readings_test, from_a_file)
{
    EXPECT_EQ(read_all(GetParam().input, true), GetParam().from_file);
}

TEST_P(readings_test, typed)
{
    EXPECT_EQ(read_all(GetParam().input, false), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(readings, readings_test, testing::ValuesIn(readings_cases));
