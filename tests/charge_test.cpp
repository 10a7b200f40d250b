#include "charge.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t no_count = std::numeric_limits<std::int32_t>::min();

// Same bits, sign of zeros and infinities included; any NaN matches any NaN.
bool same(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct charge_case {
    double voltage, time;
    double electric_charge;
    std::int32_t number;
    double electron;
};

// The finite charges are the exact doubles of the eleven rounded steps. 200 V / 20 s changes in
// its last bit when 0.0253 * s + 1.0 is fused into one multiply-add.
const charge_case charge_cases[] = {
    {200, 20, 0x1.74e8d53c11d4ep-62, 2, 0x1.74e8d53c11d4ep-63},
    {150, 15, 0x1.86b547ac3185dp-61, 4, 0x1.86b547ac3185dp-63},
    {500, 5, 0x1.429b127edf98cp-60, 7, 0x1.70b139b591d32p-63},
    {250, 25, 0x1.a35cb75a79e53p-63, 1, 0x1.a35cb75a79e53p-63},
    {400, 50, 0x1.5a3b4a69a2947p-65, 0, inf},  // below half an elementary charge
    // Negative quotient -1.97417: rounded half away from zero, not toward it.
    {-200, 20, -0x1.74e8d53c11d4ep-62, -2, 0x1.74e8d53c11d4ep-63},
    {0, 20, inf, no_count, -inf},
    {-0.0, 20, -inf, no_count, inf},
    {200, 0, inf, no_count, -inf},
    {200, -1, nan, no_count, nan},
    {nan, 20, nan, no_count, nan},
    {200, nan, nan, no_count, nan},
    {inf, 20, 0.0, 0, nan},
    {-inf, 20, -0.0, 0, nan},
    {200, inf, 0.0, 0, nan},
    {1e-310, 20, inf, no_count, -inf},  // 1 / voltage overflows
    // The quotients of 22.5 and 1.5, but for the last bits of f^1.5: C libraries' pow gave 23 or
    // 22, and 1 or 2, by the library and the processor.
    {3.3030872870926533, 56.91889016125912, 0x1.09a213cd6d680p-58, 22, 0x1.82601ccdb668cp-63},
    {135.35066215612972, 30.43766384187937, 0x1.1b578c96db19ap-62, 2, 0x1.1b578c96db19ap-63},
};

void PrintTo(const charge_case& c, std::ostream* os)
{
    *os << c.voltage << " V, " << c.time << " s";
}

class compute_charge_test : public testing::TestWithParam<charge_case> {};

TEST_P(compute_charge_test, gives_the_three_results)
{
    const charge_case& c = GetParam();
    const charge_result r = compute_charge(c.voltage, c.time);
    EXPECT_PRED2(same, r.electric_charge, c.electric_charge);
    EXPECT_EQ(r.number, c.number);
    EXPECT_PRED2(same, r.electron, c.electron);
}

INSTANTIATE_TEST_SUITE_P(readings, compute_charge_test, testing::ValuesIn(charge_cases));

// f^1.5 rounded once, checked here at its edges; tests/charge_bits.py holds it to an exact
// reference on more than a million doubles.
TEST(power_three_halves, is_rounded_once_and_has_the_special_values_of_pow)
{
    const struct {
        double f, power;
    } cases[] = {
        {4, 8},
        {16, 64},
        {0x1p-600, 0x1p-900},
        {0x1p+600, 0x1p+900},
        // 262143³ and 262141³ lie halfway between two doubles: the even one is taken.
        {262143.0 * 262143.0, 0x1.fffe800060000p+53},
        {262141.0 * 262141.0, 0x1.fffb80035fff2p+53},
        {0x1.965fea53d6e3cp+682, 0x1.fffffffffffffp+1023},  // the largest with a finite power
        {0x1.965fea53d6e3dp+682, inf},
        {0x1.965fea53d6e3bp-682, 0x0.fffffffffffffp-1022},  // into the subnormals
        {0x1.965fea53d6e3cp-682, 0x1p-1022},
        {0x1.428a2f98d728ap-717, 0.0},  // below half the least double
        {0x1.428a2f98d728bp-717, 0x0.0000000000001p-1022},
        {0x1p-1022, 0.0},
        {5e-324, 0.0},
        {std::numeric_limits<double>::max(), inf},
        {0.0, 0.0},
        {-0.0, 0.0},  // pow(-0, 1.5) is +0
        {inf, inf},
        {-inf, inf},
        {-1, nan},
        {-5e-324, nan},
        {nan, nan},
    };
    for (const auto& c : cases)
        EXPECT_PRED2(same, power_three_halves(c.f), c.power) << "f " << c.f;
}

TEST(count_charges, rounds_halves_away_from_zero_and_has_no_undefined_casts)
{
    const struct {
        double quotient;
        std::int32_t number;
    } cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.49, 0},
        {1.49, 1},
        {1.5, 2},
        {-0.49, 0},
        {-1.4, -1},
        {-1.5, -2},
        {-3.0, -3},
        // The largest double below a half: adding 0.5 rounds up to 1, and the count is
        // odd-symmetric, count(-q) == -count(q).
        {0.49999999999999994, 1},
        {-0.49999999999999994, -1},
        {2147483646.5, 2147483647},
        {2147483647.4, 2147483647},
        {2147483647.5, no_count},  // rounds to 2^31
        {-2147483648.4, -2147483648},
        {-2147483648.5, no_count},  // -0.5 makes it -2^31 - 1 exactly, which no cast may see
        {-2147483648.6, no_count},  // rounds to -2^31 - 1
        {1e300, no_count},
        {-1e300, no_count},
        {inf, no_count},
        {-inf, no_count},
        {nan, no_count},
    };
    for (const auto& c : cases)
        EXPECT_EQ(count_charges(c.quotient), c.number) << "quotient " << c.quotient;
}

}  // namespace
