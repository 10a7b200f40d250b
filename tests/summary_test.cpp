#include "summary.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "labels.hpp"
#include "sinks.hpp"  // summary_text

namespace {

using readings = std::vector<std::pair<double, double>>;  // a drop's voltage and time

// The summary as a lab manual computes it, in long double and two passes: the counted drops first,
// then their mean, then their spread.
struct by_hand {
    long long drops = 0, left_out = 0;
    long double mean = 0, deviation = 0, fitted = 0;
};

// The counted results are kept because the spread needs the final mean, which is known only after
// the first pass. With no drops the mean is 0/0, and with one the deviation is, so a caller must
// look at the number of drops before using either.
by_hand compute_by_hand(const readings& drops)
{
    std::vector<charge_result> counted;
    by_hand expected;
    for (const auto& [voltage, time] : drops) {
        const charge_result r = compute_charge(voltage, time);
        const bool good = std::isfinite(r.electric_charge) && std::isfinite(r.electron) &&
                          r.number != 0 && r.number != std::numeric_limits<std::int32_t>::min();
        // push_back returns void, so the other arm is cast to void to give both arms of the
        // conditional the same type.
        good ? counted.push_back(r) : void(++expected.left_out);
    }
    expected.drops = static_cast<long long>(counted.size());
    long double sum = 0, nq = 0, nn = 0, squares = 0;
    for (const charge_result& r : counted) {
        sum += r.electron;
        // The casts make both products long double before multiplying: a 32-bit count of 46341
        // squared would already pass 2147483647.
        nq += static_cast<long double>(r.number) * r.electric_charge;
        nn += static_cast<long double>(r.number) * r.number;
    }
    expected.mean = sum / static_cast<long double>(counted.size());
    for (const charge_result& r : counted)
        squares += (r.electron - expected.mean) * (r.electron - expected.mean);
    // Divides by one less than the number of drops, as for a sample whose mean was estimated from
    // the same data.
    expected.deviation = std::sqrt(squares / static_cast<long double>(counted.size() - 1));
    // Least-squares slope of charge against count for a line through the origin, so a drop with a
    // larger count weighs more than in the plain mean.
    expected.fitted = nq / nn;
    return expected;
}

drop_tally tally_of(const readings& drops)
{
    drop_tally tally;
    for (const auto& [voltage, time] : drops)
        tally.add(compute_charge(voltage, time));
    return tally;
}

// The tolerance scales with the wanted value, since charges near 1e-19 would pass any ordinary
// absolute one. A wanted value of 0 leaves no tolerance at all.
void expect_close(double got, long double wanted, const char* what)
{
    EXPECT_NEAR(got, static_cast<double>(wanted), std::fabs(static_cast<double>(wanted)) * 1e-12) << what;
}

void expect_summary(const drop_summary& got, const by_hand& wanted)
{
    EXPECT_EQ(got.drops, wanted.drops);
    EXPECT_EQ(got.left_out, wanted.left_out);
    EXPECT_EQ(got.has_mean, wanted.drops >= 1);
    EXPECT_EQ(got.has_spread, wanted.drops >= 2);
    // Without this check the reference's not-a-number would be compared, and EXPECT_NEAR fails on
    // that.
    if (got.has_mean) {
        expect_close(got.mean_electron, wanted.mean, "mean");
        expect_close(got.fitted_electron, wanted.fitted, "fitted");
        expect_close(got.relative_error,
                     std::fabs(wanted.mean - accepted_electron) / accepted_electron * 100, "relative");
    }
    if (got.has_spread) {
        expect_close(got.standard_deviation, wanted.deviation, "deviation");
        expect_close(got.standard_error, wanted.deviation / std::sqrt(static_cast<long double>(wanted.drops)),
                     "error");
    }
}

// Realistic readings, many of them: the mean's digits must not be lost to the sums.
readings class_of(int drops, unsigned seed)
{
    // A fixed seed repeats the same readings on each run, so a failure can be reproduced.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> voltage(50, 600), time(2, 60);
    readings all;
    for (int i = 0; i < drops; ++i)
        all.emplace_back(voltage(random), time(random));
    return all;
}

const double inf = std::numeric_limits<double>::infinity();

struct summary_case {
    const char* name;
    readings drops;
};

TEST(summary, agrees_with_the_computation_by_hand)
{
    const summary_case cases[] = {
        {"four good drops", {{200, 20}, {150, 15}, {500, 5}, {250, 25}}},
        // A count of 0, an infinite charge from 0 V or 0 s, not-a-number from a negative time,
        // the lowest int32 from a huge charge: none is counted.
        {"left out", {{400, 50}, {0, 20}, {200, 0}, {200, -1}, {1e-300, 20}, {inf, 20},
                      {200, 20}, {150, 15}}},
        {"a single drop", {{250, 25}}},
        {"a negative voltage counts -1", {{-200, 20}, {200, 20}}},
        {"nothing counted", {{400, 50}, {0, 0}}},
        {"nothing at all", {}},
        {"a class", class_of(10000, 1)},
    };
    for (const summary_case& c : cases) {
        // Adds the case's name to a failure, which would otherwise point only into the shared
        // helpers.
        SCOPED_TRACE(c.name);
        expect_summary(summarize(tally_of(c.drops)), compute_by_hand(c.drops));
    }
}

// Two files' tallies added up give the summary of all their drops, whichever is empty.
TEST(summary, of_two_files_is_that_of_their_drops)
{
    const readings first = class_of(300, 2), second = class_of(7, 3);
    const readings no_drop_counted = {{400, 50}};
    // Both orders are tried, and one drop plus one drop must yield a spread that neither tally has
    // alone.
    const std::pair<readings, readings> pairs[] = {
        {first, second}, {second, first}, {first, no_drop_counted}, {no_drop_counted, second},
        {{{200, 20}}, {{150, 15}}}, {{}, {}},
    };
    for (const auto& [a, b] : pairs) {
        drop_tally sum = tally_of(a);
        sum += tally_of(b);
        readings both = a;
        both.insert(both.end(), b.begin(), b.end());
        expect_summary(summarize(sum), compute_by_hand(both));
    }
}

TEST(summary, is_written_a_field_a_line_in_the_labels_style)
{
    const std::pair<readings, std::string> cases[] = {
        {{{200, 20}, {150, 15}, {400, 50}},
         "油滴数drops=2\n剔除数left_out=1\n提示数messages=0\n平均电荷值mean_electron=1.61702e-19\n"
         "标准差standard_deviation=5.33018e-21\n标准误差standard_error=3.769e-21\n"
         "拟合电荷值fitted_electron=1.63964e-19\n相对误差relative_error=0.927%\n"},
        {{{250, 25}},
         "油滴数drops=1\n剔除数left_out=0\n提示数messages=0\n平均电荷值mean_electron=1.77607e-19\n"
         "拟合电荷值fitted_electron=1.77607e-19\n相对误差relative_error=10.9%\n"},
        {{{400, 50}}, "油滴数drops=0\n剔除数left_out=1\n提示数messages=0\n"},
    };
    for (const auto& [drops, text] : cases)
        EXPECT_EQ(summary_text(utf8_labels.summary, summarize(tally_of(drops))), text);
}

// A summary of drops that spread writes every field but the headings, a line each, in order.
TEST(summary_text, writes_every_field)
{
    drop_tally tally;
    tally.add(compute_charge(200, 20));
    tally.add(compute_charge(150, 15));
    for (const labels* words : {&utf8_labels, &gbk_labels}) {
        std::istringstream text(summary_text(words->summary, summarize(tally)));
        std::size_t i = summary_headings;
        for (std::string line; std::getline(text, line); ++i) {
            ASSERT_LT(i, std::size(summary_fields)) << line;
            EXPECT_TRUE(line.starts_with(words->summary.*summary_fields[i])) << line;
        }
        EXPECT_EQ(i, std::size(summary_fields));
    }
}

// Every result that no drop can have says why, and only those are left out of the summary.
TEST(summary, an_impossible_drop_says_why)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double voltage, time;
        impossible_charge why;
        bool swapped;
    } cases[] = {
        {200, 20, impossible_charge::none, false},          {-200, 20, impossible_charge::none, false},
        {400, 50, impossible_charge::below_one, false},     {inf, 20, impossible_charge::below_one, false},
        {200, inf, impossible_charge::below_one, false},    {18.6, 236, impossible_charge::below_one, true},
        {0, 20, impossible_charge::no_voltage, false},      {-0.0, 20, impossible_charge::no_voltage, false},
        {200, 0, impossible_charge::no_fall_time, false},   {200, -1, impossible_charge::no_fall_time, false},
        {18.6, -236, impossible_charge::no_fall_time, false}, {nan, 20, impossible_charge::not_a_number, false},
        {200, nan, impossible_charge::not_a_number, false}, {1e-30, 20, impossible_charge::beyond_count, false},
        // Swapped, 1, 100 and 101 charges: the first and the last of the range, and one past it.
        {12, 586.5, impossible_charge::below_one, true},    {0.1, 12920, impossible_charge::below_one, true},
        {0.1, 12772, impossible_charge::below_one, false},
    };
    for (const auto& c : cases) {
        const charge_result result = compute_charge(c.voltage, c.time);
        EXPECT_EQ(why_impossible(c.voltage, c.time, result), c.why) << c.voltage << " " << c.time;
        EXPECT_EQ(is_counted(result), c.why == impossible_charge::none) << c.voltage << " " << c.time;
        if (c.why != impossible_charge::none) {
            EXPECT_EQ(swapped_would_count(c.voltage, c.time), c.swapped) << c.voltage << " " << c.time;
        }
    }
}

// Results that no reading gives, as any caller may hand them: counted only where the charge and
// the electron are both finite and the count is one.
TEST(summary, counts_a_result_only_where_all_of_it_is_finite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::int32_t none = std::numeric_limits<std::int32_t>::min();
    const std::pair<charge_result, bool> cases[] = {
        {{1.6e-19, 1, 1.6e-19}, true},   {{-1.6e-19, -1, 1.6e-19}, true}, {{1.6e-19, none + 1, 1.6e-19}, true},
        {{inf, 1, 1.6e-19}, false},      {{1.6e-19, 1, inf}, false},      {{nan, 1, 1.6e-19}, false},
        {{1.6e-19, 1, -inf}, false},     {{1.6e-19, 0, 1.6e-19}, false},  {{1.6e-19, none, 1.6e-19}, false},
    };
    for (const auto& [result, counted] : cases) {
        EXPECT_EQ(is_counted(result), counted) << result.electric_charge << " " << result.number << " " << result.electron;
        drop_tally tally;
        tally.add(result);
        EXPECT_EQ(tally.counted, counted ? 1 : 0);
    }
}

// A tally's messages are summed with it, and summed up.
TEST(summary, counts_the_messages_of_each_input)
{
    drop_tally a, b;
    a.messages = 3;
    b.messages = 4;
    a += b;
    EXPECT_EQ(summarize(a).messages, 7);
    EXPECT_EQ(summary_text(utf8_labels.summary, summarize(a)), "油滴数drops=0\n剔除数left_out=0\n提示数messages=7\n");
}

}  // namespace
