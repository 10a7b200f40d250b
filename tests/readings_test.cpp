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
