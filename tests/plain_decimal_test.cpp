#include "number.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A plain decimal read in place gives the double that strtod gives, to the bit, however many
// digits and places it has; and its length is that of the plain decimal it begins with.
TEST(plain_decimal, is_read_as_strtod_reads_it)
{
    const struct {
        std::string text;
        std::size_t length;
    } cases[] = {
        {"200", 3}, {"18.6 ", 4}, {"-0", 2}, {"+5\n", 2}, {"5.", 2}, {".5", 2}, {"-.50", 4},
        {"9007199254740992", 16}, {"9007199254740993", 16}, {"9007199254740995", 16},
        {"0.1234567890123456789012", 24}, {"1.0000000000000000000001", 24},
        {"123456789012345678901234567890", 30}, {"0.00000000000000000000001", 25},
        {"1.2.3", 3}, {"123e5", 3}, {"200V", 3}, {std::string(kept_length, '1'), kept_length - 1},
        {".", 0}, {"-", 0}, {"+.", 0}, {"abc", 0}, {"", 0}, {"e5", 0},
    };
    for (const auto& c : cases) {
        double value = -1.0;
        EXPECT_EQ(plain_decimal(c.text, value), c.length) << c.text;
        if (c.length > 0) {
            EXPECT_PRED2(same_bits, value, std::strtod(c.text.substr(0, c.length).c_str(), nullptr)) << c.text;
        }
    }
    std::mt19937_64 random(1);
    for (int i = 0; i < 300000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const auto digits = 1 + random() % 20, point = random() % (digits + 1);
        for (std::uint64_t d = 0; d < digits; ++d)
            text.append(d == point ? "." : "").push_back(static_cast<char>('0' + random() % 10));
        double value = -1.0;
        ASSERT_EQ(plain_decimal(text, value), text.size()) << text;
        ASSERT_PRED2(same_bits, value, std::strtod(text.c_str(), nullptr)) << text;
    }
}

}  // namespace
