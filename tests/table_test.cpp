/*
 * Holds shortest_text, which is given a double and its typed text, to the characters std::to_chars
 * writes for the double alone. One lambda compares the two, first on a fixed list of edge cases,
 * then on 200000 generated decimals.
 */
#include "table.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace {

// The shortest text of a reading, found from its typed digits where they are few, is the one that
// to_chars finds from the double.
TEST(shortest_text, is_to_chars_own)
{
    const auto check = [](const std::string& typed) {
        // strtod accepts a leading plus and turns 1e999 into infinity, so such texts are compared
        // too.
        const double value = std::strtod(typed.c_str(), nullptr);
        char ours[32], theirs[32];
        // Neither buffer is null-terminated; the returned end pointer gives the length.
        const std::string_view got(ours, static_cast<std::size_t>(shortest_text(value, typed, ours, ours + 32) - ours));
        const std::string_view wanted(theirs, static_cast<std::size_t>(std::to_chars(theirs, theirs + 32, value).ptr - theirs));
        EXPECT_EQ(got, wanted) << typed;
    };
    for (const char* typed : {"250", "18.6", "0.00001", "0.0001", "0.001", "100000", "10000", "-0", "0",
                              "+5", "5.", ".5", "-.50", "007.100", "123456789012345", "1234567890123456",
                              "0.1000000000000000055511151231257827", "2e2", "1e-5", "1e999", "-12.5e1",
                              "100000000000000000000", "0.000000000000000000001"})
        check(typed);
    // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
    std::mt19937 random(1);
    for (int i = 0; i < 200000; ++i) {
        std::string typed = random() % 4 == 0 ? "-" : "";
        const int zeros = static_cast<int>(random() % 8), digits = 1 + static_cast<int>(random() % 16);
        std::string all(static_cast<std::size_t>(zeros), '0');
        for (int d = 0; d < digits; ++d)
            all += static_cast<char>('0' + random() % 10);
        all += std::string(random() % 8, '0');
        const std::size_t point = random() % (all.size() + 1);
        // The point may fall at either end: 0012 split at 0 gives .0012, at 4 gives 0012., and one
        // text in three or so has none.
        typed += all.substr(0, point) + (random() % 3 ? "." : "") + all.substr(point);
        check(typed);
    }
}

}  // namespace
