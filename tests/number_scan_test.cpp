/*
 * Checks scan_number against two references: strtod for the value, and number_scan::take, fed one
 * character at a time, for the record the scan leaves behind. Each is tried on many random texts,
 * and strtod on a table of edge cases too. A scan says how far it got in length and whether that
 * much is a number in complete(); value_of then needs both the scan and the text it came from.
 */
#include "number.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Compares representations, since == would take 0.0 and -0.0 as equal and so miss a lost sign, as
// in "-0".
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A number scanned in place ends where the stream's reading of it would, and its value is the
// double that strtod gives, to the bit, however many digits, places and exponent it has.
TEST(scan_number, ends_and_reads_as_strtod)
{
    const struct {
        std::string text;
        std::size_t length;
        bool complete;
    } cases[] = {
        {"200", 3, true}, {"18.6 ", 4, true}, {"-0", 2, true}, {"+5\n", 2, true}, {"5.", 2, true},
        {".5", 2, true}, {"-.50", 4, true}, {"9007199254740992", 16, true},
        {"9007199254740993", 16, true}, {"9007199254740995", 16, true},
        {"0.1234567890123456789012", 24, true}, {"1.0000000000000000000001", 24, true},
        {"123456789012345678901234567890", 30, true}, {"0.00000000000000000000001", 25, true},
        {"1.2.3", 3, true}, {"123e5", 5, true}, {"2E-2x", 4, true}, {"1e22", 4, true}, {"1e23", 4, true},
        {"4.9e-324", 8, true}, {"1e400", 5, true}, {"-1e-400", 7, true}, {"200V", 3, true},
        {"1e", 2, false}, {"1e+", 3, false}, {"1e+V", 3, false}, {".", 1, false}, {"-", 1, false},
        {"+.", 2, false}, {"abc", 0, false}, {"", 0, false}, {"e5", 0, false}, {"--5", 1, false},
        {"12:30", 2, true},  // the character after 9 is no digit
    };
    for (const auto& c : cases) {
        const number_scan scan = scan_number(c.text);
        EXPECT_EQ(scan.length, c.length) << c.text;
        ASSERT_EQ(scan.complete(), c.complete) << c.text;
        // An incomplete scan has no value to compare: "1e+" is taken for three characters but
        // still lacks its exponent's digits.
        if (c.complete) {
            EXPECT_PRED2(same_bits, value_of(scan, c.text),
                         std::strtod(c.text.substr(0, c.length).c_str(), nullptr)) << c.text;
        }
    }
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 random(1);
    for (int i = 0; i < 300000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        // point may equal digits, which d never reaches; the text then has no decimal point. A
        // point of 0 gives texts such as ".5". Twenty digits can exceed what 64 bits hold.
        const auto digits = 1 + random() % 20, point = random() % (digits + 1);
        for (std::uint64_t d = 0; d < digits; ++d)
            text.append(d == point ? "." : "").push_back(static_cast<char>('0' + random() % 10));
        // One text in three gets an exponent, from -30 to 29.
        if (random() % 3 == 0)
            text.append("e").append(std::to_string(static_cast<int>(random() % 60) - 30));
        const number_scan scan = scan_number(text);
        // Each text has at least one digit and nothing after the number, so the scan must reach
        // its end.
        ASSERT_EQ(scan.length, text.size()) << text;
        ASSERT_PRED2(same_bits, value_of(scan, text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

// The scan in place takes what take() takes a character at a time, and finds the same record.
TEST(scan_number, is_take_a_character_at_a_time)
{
    std::mt19937_64 random(2);
    // The repeated zeros and points make leading zeros and second points common; the space and x
    // end a number.
    const std::string alphabet = "0000123456789..+-eE x";
    for (int i = 0; i < 300000; ++i) {
        std::string text;
        for (auto n = random() % 12; n > 0; --n)
            text += alphabet[random() % alphabet.size()];
        const number_scan straight = scan_number(text);
        number_scan one_at_a_time;
        // take() refuses the first character that does not fit, and feeding must stop there, as
        // the scan in place does.
        for (const char c : text)
            if (!one_at_a_time.take(static_cast<unsigned char>(c)))
                break;
        ASSERT_EQ(straight.length, one_at_a_time.length) << text;
        // The fields are compared one by one, on incomplete texts too, so both ways must leave the
        // same state and not merely the same value.
        ASSERT_EQ(straight.at, one_at_a_time.at) << text;
        ASSERT_EQ(straight.complete(), one_at_a_time.complete()) << text;
        ASSERT_EQ(straight.negative, one_at_a_time.negative) << text;
        ASSERT_EQ(straight.digits, one_at_a_time.digits) << text;
        ASSERT_EQ(straight.places, one_at_a_time.places) << text;
        ASSERT_EQ(straight.significant, one_at_a_time.significant) << text;
        ASSERT_EQ(straight.mantissa, one_at_a_time.mantissa) << text;
        ASSERT_EQ(straight.power(), one_at_a_time.power()) << text;
    }
}

}  // namespace
