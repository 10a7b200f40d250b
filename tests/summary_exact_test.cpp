#include "summary.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

// The summary's figures against their exact values, where drops agree to the last bits, spread, or
// are huge or tiny: to within two units of their own last digit, from one tally and from files'.

namespace {

struct run {
    double electron;
    int drops;  // that have it
};

struct exact_case {
    const char* name;
    std::vector<run> runs;
    double mean, deviation, error;  // exact, rounded once
    std::vector<std::pair<double, double>> readings = {};  // the real drops, if the runs are theirs
};

// The figures from `python3 tools/summary_exact.py`, which works them out in rational arithmetic
// (Python's fractions) and rounds each once: its rows, as it prints them.
const exact_case cases[] = {
    {"two real drops a bit apart", {{0x1.70cb598766523p-63, 1}, {0x1.70cb598766524p-63, 1}},
     1.5619047619047623e-19, 1.7022976547080561e-35, 1.2037062152420224e-35,
     {{13.537102787820645, 25}, {-30.269145232290086, 15}}},
    {"two real drops three bits apart", {{0x1.74e8d53c11d4ep-63, 1}, {0x1.74e8d53c11d51p-63, 1}},
     1.5793331799013386e-19, 5.106892964124168e-35, 3.611118645726067e-35, {{200, 20}, {199.99999999999994, 20}}},
    {"a thousand drops that agree to the last bits",
     {{0x1.79ca10c924223p-63, 400}, {0x1.79ca10c924224p-63, 350}, {0x1.79ca10c924222p-63, 249},
      {0x1.79ca10c924225p-63, 1}},
     1.6e-19, 1.853838855191996e-35, 5.862353197325772e-37},
    {"a drop far from a thousand that agree", {{0.9e-19, 1}, {0x1.0f893c1091f89p-62, 600}, {0x1.0f893c1091f8ap-62, 400}},
     2.2986013986013985e-19, 4.424976788687098e-21, 1.3986013986013985e-22},
    {"drops that spread",
     {{1.5619e-19, 1}, {1.64e-19, 1}, {1.58e-19, 1}, {1.71e-19, 1}, {1.602e-19, 1}, {1.55e-19, 1}, {1.66e-19, 1}},
     1.6148428571428571e-19, 5.789852782074449e-21, 2.188358655577777e-21},
    {"drops that spread, then one farther",
     {{1.5619e-19, 1}, {1.64e-19, 300}, {1.58e-19, 300}, {1.602e-19, 300}, {3.1e-19, 1}}, 1.6089378048780487e-19,
     5.555287570169254e-21, 1.8497084323267038e-22},
    {"equal drops", {{1.6e-19, 5}}, 1.6e-19, 0.0, 0.0},
    {"huge", {{1e300, 1}, {1.7e300, 1}, {1.3e300, 2}}, 1.3250000000000001e+300, 2.8722813232690145e+299,
     1.4361406616345073e+299},
    {"tiny", {{1e-300, 1}, {1.2e-300, 2}, {1.1e-300, 1}}, 1.125e-300, 9.57427107756338e-302, 4.78713553878169e-302},
    {"below the least normal double", {{3e-310, 1}, {5e-310, 2}, {4.4e-310, 1}}, 4.35e-310, 9.4339811320566e-311,
     4.7169905660285e-311},
    {"from the tiny to the huge", {{1e-300, 1}, {1e300, 1}, {1.5e300, 1}}, 8.333333333333334e+299,
     7.637626158259733e+299, 4.4095855184409844e+299},
    {"from the huge to the tiny", {{1e300, 1}, {1e-300, 2}}, 3.3333333333333335e+299, 5.773502691896258e+299,
     3.3333333333333335e+299},
    {"a huge drop, then a thousand tiny ones", {{1e300, 1}, {1e-300, 1000}}, 9.99000999000999e+296,
     3.16069770620507e+298, 9.99000999000999e+296},
};

// The drops of a case: a result of one elementary charge for each electron of its runs, or its
// real drops, computed, whose electrons its runs must be to the last bit.
std::vector<charge_result> drops_of(const exact_case& c)
{
    std::vector<charge_result> drops;
    for (const run& r : c.runs)
        drops.insert(drops.end(), static_cast<std::size_t>(r.drops),
                     {.electric_charge = r.electron, .number = 1, .electron = r.electron});
    for (std::size_t i = 0; i < c.readings.size(); ++i) {
        const charge_result computed = compute_charge(c.readings[i].first, c.readings[i].second);
        EXPECT_EQ(computed.electron, drops.at(i).electron) << "drop " << i;
        drops[i] = computed;
    }
    return drops;
}

void expect_within_two_units(double got, double exact, const char* what)
{
    const double unit = std::nextafter(exact, std::numeric_limits<double>::infinity()) - exact;
    EXPECT_LE(std::fabs(got - exact), 2 * unit) << what << ": " << got << " for " << exact;
}

void expect_exact(const drop_tally& tally, const exact_case& c, std::size_t drops)
{
    const drop_summary s = summarize(tally);
    EXPECT_EQ(s.drops, static_cast<long long>(drops));
    ASSERT_TRUE(s.has_spread);
    expect_within_two_units(s.mean_electron, c.mean, "mean");
    expect_within_two_units(s.standard_deviation, c.deviation, "standard deviation");
    expect_within_two_units(s.standard_error, c.error, "standard error");
    EXPECT_EQ(s.relative_error, std::fabs(s.mean_electron - accepted_electron) / accepted_electron * 100);
}

TEST(summary_exact, from_one_tally)
{
    for (const exact_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<charge_result> drops = drops_of(c);
        drop_tally tally;
        for (const charge_result& drop : drops)
            tally.add(drop);
        expect_exact(tally, c, drops.size());
    }
}

// The class's tally, of files merged in order, each split from the drops wherever it may be; the
// first file holds a drop that is not counted, and an empty file comes between. The class's
// distances are from its first counted drop, whichever file's distances they were.
TEST(summary_exact, from_files_merged)
{
    for (const exact_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<charge_result> drops = drops_of(c);
        for (const std::size_t split : {std::size_t{0}, std::size_t{1}, drops.size() / 2, drops.size() - 1}) {
            SCOPED_TRACE(split);
            drop_tally first, second, all;
            first.add({.electric_charge = 1e-21, .number = 0, .electron = 1e-21});
            for (std::size_t i = 0; i < drops.size(); ++i)
                (i < split ? first : second).add(drops[i]);
            all += first;
            all += drop_tally();
            all += second;
            expect_exact(all, c, drops.size());
            EXPECT_EQ(all.left_out, 1);
            EXPECT_EQ(all.shift, drops[0].electron);
        }
    }
}

}  // namespace
