/*
 * Draws pictures from chosen drops and measures the SVG text that comes out. Most tests call
 * picture_of_drops and read ticks, frame, circles and lines back from the text, so they depend on
 * class names, attribute order and path form as written there. The last test builds drop_picture
 * and drop_tally itself, to send readings through compute_charge first. unfinite_values, which
 * looks for NaN and infinity in a picture, has a test of its own.
 */
#include "picture_fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "charge.hpp"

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
        // Starting from 0 keeps 0 on the axis: for drops that are all negative the largest value
        // stays 0, and the last tick must be 0.
        double most_count = 0, most_charge = 0;
        for (const auto& drop : c.drops) {
            most_count = std::max(most_count, static_cast<double>(drop.number));
            // The charge axis is marked in units of 1e-19, so 15.6e-19 is compared as 15.6.
            most_charge = std::max(most_charge, drop.electric_charge * 1e19);
        }
        for (const auto& [tick_class, most, last] : {std::tuple{"count-tick", most_count, c.last_count},
                                                     std::tuple{"charge-tick", most_charge, c.last_charge}}) {
            const std::vector<double> ticks = ticks_of(svg, tick_class);
            // The step below is taken from the first two ticks, so fewer than two must end the
            // test here.
            ASSERT_GE(ticks.size(), 2U) << c.name;
            const double step = ticks[1] - ticks[0];
            EXPECT_GE(ticks.back(), most) << c.name << ' ' << tick_class;
            // One tick less would not reach the largest drop. For a charge of 15.6 the axis ends
            // at 16, and the tick before that has to lie below 15.6.
            EXPECT_LT(ticks.back() - step, most) << c.name << ' ' << tick_class;
            EXPECT_DOUBLE_EQ(ticks.back(), last) << c.name << ' ' << tick_class;
        }
        // A lone drop of count 2 leaves a short axis, where a step such as 0.5 would mark counts
        // that cannot occur.
        for (const double tick : ticks_of(svg, "count-tick"))  // counts are whole
            EXPECT_EQ(tick, std::round(tick)) << c.name;
    }
}

// A point at an axis's end, however large, stands inside the frame; no coordinate is NaN.
TEST(picture_axes, a_lone_drop_stands_inside_the_frame_and_nothing_is_nan)
{
    std::mt19937_64 random(11);
    std::vector<charge_result> spread;
    for (int i = 0; i < 200000; ++i) {
        const auto number = static_cast<std::int32_t>(1 + random() % 30);
        // Each charge lies between 0.9 and just under 1.1 times the count's multiple of 1.6e-19,
        // which spreads the points around a line.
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
            // The frame is found by the opening text of its rect, so fill="none" has to stay the
            // first attribute there.
            const std::size_t frame = svg.find("<rect fill=\"none\"");
            ASSERT_NE(frame, svg.npos) << c.name;
            const std::string rect = svg.substr(frame, svg.find('>', frame) - frame);
            const double left = attribute(rect, "x"), top = attribute(rect, "y");
            // y grows downward in SVG, so the bottom edge is the top plus the height.
            const double right = left + attribute(rect, "width"), bottom = top + attribute(rect, "height");
            int circles = 0;
            // The ++at steps off the circle just read; without it the search would find the same
            // one for ever.
            for (std::size_t at = 0; (at = svg.find("<circle cx=", at)) != svg.npos; ++at, ++circles) {
                const std::string circle = svg.substr(at, svg.find('>', at) - at);
                const double x = attribute(circle, "cx"), y = attribute(circle, "cy"), r = attribute(circle, "r");
                // The radius counts too: the whole circle has to lie strictly inside the frame,
                // not just its centre.
                ASSERT_TRUE(left < x - r && x + r < right && top < y - r && y + r < bottom)
                    << c.name << ' ' << circle << " in " << rect;
            }
            // With no circle in the picture the loop above would pass without having checked
            // anything.
            EXPECT_GE(circles, 1) << c.name;
        }
    }
}

// The fitted and the accepted lines are drawn through the origin and within the axes' ends,
// wherever the drops lie; a fitted e beyond what a double holds draws no line.
TEST(picture_axes, the_lines_stand_through_the_origin_within_the_axes)
{
    // A slope far from e is the hard case: ten counts with 1.6e-19 is a tenth of e per count, so
    // the accepted line passes the top of the charge axis after a count or so and has to be cut
    // there. One count with 16e-19 is ten times e, and there the accepted line stays low.
    const struct {
        const char* name;
        std::vector<charge_result> drops;
        int lines;
    } cases[] = {
        {"a class's", {drop_of(2, 3.2e-19), drop_of(6, 9.75e-19)}, 2},
        {"charges far below e", {drop_of(10, 1.6e-19)}, 2},
        {"charges far above e", {drop_of(1, 16e-19)}, 2},
        {"negative", {drop_of(-3, -4.8e-19), drop_of(-1, -1.6e-19)}, 2},
        {"negative charges far below e", {drop_of(-10, -1.6e-19)}, 2},
        {"both signs", {drop_of(-5, -8e-19), drop_of(5, 8.5e-19)}, 2},
        {"a fitted e beyond doubles", {drop_of(2147483647, 1e300)}, 1},
    };
    for (const auto& c : cases) {
        const std::string svg = picture_of_drops(c.drops);
        const std::vector<double> counts = ticks_of(svg, "count-tick"), charges = ticks_of(svg, "charge-tick");
        ASSERT_GE(counts.size(), 2U) << c.name;
        ASSERT_GE(charges.size(), 2U) << c.name;
        // from_ticks turns a value on an axis into a picture coordinate by way of the ticks. The
        // 0.01 widens the box on each side, so an end lying right on the border still passes. The
        // top has the smaller y.
        const double left = from_ticks(svg, "count-tick", "x", counts.front()) - 0.01;
        const double right = from_ticks(svg, "count-tick", "x", counts.back()) + 0.01;
        const double bottom = from_ticks(svg, "charge-tick", "y", charges.front()) + 0.01;
        const double top = from_ticks(svg, "charge-tick", "y", charges.back()) - 0.01;
        const double origin_x = from_ticks(svg, "count-tick", "x", 0), origin_y = from_ticks(svg, "charge-tick", "y", 0);
        int lines = 0;
        // Both lines are recognised by these leading attributes; a change in their order or in the
        // stroke width would make the count of lines come out wrong.
        const std::string mark = "<path fill=\"none\" stroke-width=\"1.5\"";
        for (std::size_t at = 0; (at = svg.find(mark, at)) != svg.npos; ++at, ++lines) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            // Expects a path of exactly one M and one L with both coordinates each. Anything else
            // converts fewer than four numbers, and the test ends before using end points that
            // were not read.
            ASSERT_EQ(std::sscanf(svg.c_str() + svg.find(" d=\"M", at), " d=\"M%lf %lfL%lf %lf", &x1, &y1, &x2, &y2), 4);
            const std::string line = svg.substr(at, svg.find('>', at) - at);
            for (const auto& [x, y] : {std::pair{x1, y1}, {x2, y2}})
                EXPECT_TRUE(left <= x && x <= right && top <= y && y <= bottom) << c.name << ' ' << line;
            // The origin's distance from the line, in the picture's units.
            const double distance = std::fabs((x2 - x1) * (origin_y - y1) - (y2 - y1) * (origin_x - x1)) /
                                    std::hypot(x2 - x1, y2 - y1);
            // The cross product over the length measures to the endless line, so the drawn piece
            // need not contain the origin itself. A line from (0, 10) to (10, 0) would be 100 /
            // 14.14, about 7.07, away from (0, 0). For a line of no length 0 / 0 gives NaN, which
            // fails this comparison as well.
            EXPECT_LT(distance, 0.05) << c.name << ' ' << line;
        }
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

// The check that each picture of these tests passes: no NaN, no infinity, in any form.
TEST(picture_axes, the_check_for_nan_and_infinity_finds_every_form)
{
    // The false cases are look-alikes: "inf" within a file name in a title, the f and digits of a
    // colour, a coordinate of 9999.99 just short of the limit. A tick's text may be 100000, while
    // 10000 as a coordinate counts as an infinity.
    const struct {
        const char* svg;
        bool unfinite;
    } cases[] = {
        {"<path d=\"M92 -nanH920\"/>", true},
        {"<circle cx=\"nan\" cy=\"1\" r=\"2\"/>", true},
        {"<circle cx=\"1\" cy=\"-nan(ind)\" r=\"2\"/>", true},
        {"<rect x=\"-inf\" width=\"5\"/>", true},
        {"<rect width=\"Infinity\"/>", true},
        {"<circle r=\"NaN\"/>", true},
        {"<rect x=\"1.#INF\"/>", true},
        {"<rect x=\"-1.#QNAN\"/>", true},
        {"<g transform=\"translate(NAN 3)\">", true},
        {"<path d=\"M10000 5H7\"/>", true},  // svg_out's farthest, as it writes an infinity
        {"<path d=\"M5 -10000\"/>", true},
        {"<text x=\"1\" y=\"2\" class=\"count-tick\">inf</text>", true},
        {"<text x=\"1\" y=\"2\" class=\"drops-tick\">-nan</text>", true},
        {"<svg font-family=\"'Noto Sans CJK SC', SimHei, sans-serif\" fill=\"#1f5fbf\">", false},
        {"<path d=\"M92 505H920V680Z\" stroke-dasharray=\"none\"/>", false},
        {"<text x=\"9999.99\" y=\"0\" class=\"drops-tick\">100000</text>", false},
        {"<text x=\"1\" y=\"2\" class=\"charge-tick\">1.0e+300</text>", false},
        {"<circle cx=\"1\" cy=\"2\" r=\"3\"><title>infinite.txt, line 1</title></circle>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!unfinite_values(c.svg).empty(), c.unfinite) << c.svg;
}

// Nothing drawn is NaN or infinite, whatever the drops: the extremes of the drops, and readings
// that the program refuses or takes, taken as its sink takes them: a refused drop is tallied,
// not drawn. Each picture made by picture_of is checked so.
TEST(picture_axes, nothing_drawn_is_nan_or_infinite_whatever_the_drops)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> readings;  // voltage and time, each drop's
        std::vector<charge_result> drops;                 // drops added as they are, of 250 V and 18.6 s
    } cases[] = {
        {"no drop", {}, {}},
        {"one drop", {}, {drop_of(2, 3.2e-19)}},
        {"negative counts", {}, {drop_of(-5, -8e-19), drop_of(-2147483647, -3.4e-10)}},
        {"the largest counts either way", {}, {drop_of(-2147483647, -3.4e-10), drop_of(2147483647, 3.4e-10)}},
        {"huge and tiny charges", {}, {drop_of(1, 1e-300), drop_of(2, 1e300), drop_of(-3, -1e300), drop_of(1, 5e-324)}},
        {"charges beyond the picture's", {}, {drop_of(1, 1e308), drop_of(-1, -1.7e308)}},
        {"readings of every kind",
         {{250, 18.6}, {0, 20}, {-0.0, 20}, {250, 0}, {250, -18.6}, {-250, -18.6}, {-250, 20}, {NAN, 20},
          {250, NAN}, {inf, 20}, {250, inf}, {-inf, 1}, {1e-300, 1e300}, {1e308, 1e-308},
          {-4.6067510745099145e-06, 2.5}, {0.00013, 20}, {365, 3.1}},
         {}},
        {"refused readings alone", {{0, 20}, {250, -18.6}, {NAN, 20}, {250, inf}, {-inf, 1}}, {}},
    };
    for (const auto& c : cases) {
        for (const language lang : {language::english, language::chinese}) {
            // Picture and tally are made anew for each language, so nothing is carried from one
            // drawing to the next.
            drop_picture picture;
            drop_tally total;
            picture.start_file("drops.txt");
            long long line = 0;
            for (const auto& [voltage, time] : c.readings) {
                const charge_result result = compute_charge(voltage, time);
                // The tally gets each result, the picture only the counted ones, so the two may
                // differ in number. line goes up only for drops that are drawn.
                total.add(result);
                if (is_counted(result))
                    picture.add(++line, voltage, time, result);
            }
            // These drops skip compute_charge and the tally, so the picture can hold points of
            // which total knows nothing.
            for (const charge_result& drop : c.drops)
                picture.add(++line, 250, 18.6, drop);
            const std::string svg = picture_of(picture, total, lang);
            // Comparing with an empty list, not just testing for emptiness, makes a failure print
            // the values found.
            EXPECT_EQ(unfinite_values(svg), std::vector<std::string>{}) << c.name;
            // Circles must be there exactly when the picture has cells, so a picture cannot pass
            // by leaving its drops out.
            EXPECT_EQ(svg.find("<circle cx=") != svg.npos, picture.cells() > 0) << c.name;
        }
    }
}

}  // namespace
