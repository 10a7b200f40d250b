#include "picture_fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

// The drops' panel holds its drops: axes that end at the first tick past them, and points inside
// the frame, whatever the drops.

namespace {

// Each axis ends at the first of its ticks not below the drops' largest value, and starts at
// the last not above their least (or 0).
TEST(picture_axes, the_axes_end_at_the_first_tick_past_the_drops)
{
    const struct {
        const char* name;
        std::vector<charge_result> drops;
        double last_count, last_charge;
    } cases[] = {
        {"charges to 16", {drop_of(1, 1.6e-19), drop_of(10, 16e-19)}, 10, 16},
        {"charges to 15.6", {drop_of(3, 4.8e-19), drop_of(9, 15.6e-19)}, 10, 16},
        {"a class's", {drop_of(2, 3.2e-19), drop_of(6, 9.75e-19)}, 6, 10},
        {"one drop", {drop_of(2, 2.83e-19)}, 2, 3},
        {"large counts", {drop_of(1, 1.6e-19), drop_of(97, 155.2e-19)}, 100, 160},
        {"negative", {drop_of(-3, -4.8e-19), drop_of(-1, -1.6e-19)}, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string svg = picture_of_drops(c.drops);
        double most_count = 0, most_charge = 0;
        for (const auto& drop : c.drops) {
            most_count = std::max(most_count, static_cast<double>(drop.number));
            most_charge = std::max(most_charge, drop.electric_charge * 1e19);
        }
        for (const auto& [tick_class, most, last] : {std::tuple{"count-tick", most_count, c.last_count},
                                                     std::tuple{"charge-tick", most_charge, c.last_charge}}) {
            const std::vector<double> ticks = ticks_of(svg, tick_class);
            ASSERT_GE(ticks.size(), 2U) << c.name;
            const double step = ticks[1] - ticks[0];
            EXPECT_GE(ticks.back(), most) << c.name << ' ' << tick_class;
            EXPECT_LT(ticks.back() - step, most) << c.name << ' ' << tick_class;
            EXPECT_DOUBLE_EQ(ticks.back(), last) << c.name << ' ' << tick_class;
        }
    }
}

// A point at an axis's end, however large, stands inside the frame; no coordinate is NaN.
TEST(picture_axes, a_lone_drop_stands_inside_the_frame_and_nothing_is_nan)
{
    std::mt19937_64 random(11);
    std::vector<charge_result> spread;
    for (int i = 0; i < 200000; ++i) {
        const auto number = static_cast<std::int32_t>(1 + random() % 30);
        spread.push_back(drop_of(number, 1.6e-19 * number * (0.9 + 0.2 * static_cast<double>(random() % 1000) / 1000)));
    }
    const struct {
        const char* name;
        std::vector<charge_result> drops;
        long long times;
    } cases[] = {
        {"one drop", {drop_of(2, 3.2e-19)}, 1},
        {"one drop of one charge", {drop_of(1, 1.6e-19)}, 1},
        {"one negative drop", {drop_of(-3, -4.8e-19)}, 1},
        {"one drop of the largest count", {drop_of(2147483647, 3.4e-10)}, 1},
        {"one huge charge", {drop_of(7, 1e300)}, 1},
        {"all drops equal", {drop_of(2, 3.2e-19)}, 100000},
        {"two points of many", {drop_of(1, 1.6e-19), drop_of(6, 9.6e-19)}, 50000},
        {"a huge number of drops", spread, 1},
    };
    for (const auto& c : cases) {
        for (const language lang : {language::english, language::chinese}) {
            const std::string svg = picture_of_drops(c.drops, c.times, lang);
            EXPECT_EQ(svg.find("nan"), svg.npos) << c.name;
            EXPECT_EQ(svg.find("NaN"), svg.npos) << c.name;
            const std::size_t frame = svg.find("<rect fill=\"none\"");
            ASSERT_NE(frame, svg.npos) << c.name;
            const std::string rect = svg.substr(frame, svg.find('>', frame) - frame);
            const double left = attribute(rect, "x"), top = attribute(rect, "y");
            const double right = left + attribute(rect, "width"), bottom = top + attribute(rect, "height");
            int circles = 0;
            for (std::size_t at = 0; (at = svg.find("<circle cx=", at)) != svg.npos; ++at, ++circles) {
                const std::string circle = svg.substr(at, svg.find('>', at) - at);
                const double x = attribute(circle, "cx"), y = attribute(circle, "cy"), r = attribute(circle, "r");
                ASSERT_TRUE(left < x - r && x + r < right && top < y - r && y + r < bottom)
                    << c.name << ' ' << circle << " in " << rect;
            }
            EXPECT_GE(circles, 1) << c.name;
        }
    }
}

}  // namespace
