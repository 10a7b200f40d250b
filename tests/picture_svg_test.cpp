#include "picture_fixtures.hpp"
#include "picture_svg.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What `draw` writes through an svg_out.
template <typename draw_with>
std::string written(draw_with draw)
{
    std::ostringstream out;
    svg_out svg(out);
    draw(svg);
    svg.flush();
    return out.str();
}

TEST(picture_svg, a_coordinate_has_two_decimals_at_most_and_no_minus_zero)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},         {-0.0, "0"},       {-0.004, "0"},          {0.004, "0"},
        {-0.006, "-0.01"}, {1, "1"},          {100, "100"},           {1.5, "1.5"},
        {10.1, "10.1"},   {1.25, "1.25"},    {1.254, "1.25"},        {599.996, "600"},
        {-2.5, "-2.5"},   {9999.99, "9999.99"}, {123456.789, "10000"}, {-1e300, "-10000"},
        {inf, "10000"},   {-inf, "-10000"},  {std::nan(""), "0"},    {-std::nan(""), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written([&](svg_out& svg) { svg << c.value; }), c.text) << c.value;
}

// More than one piece's worth comes out whole and in order.
TEST(picture_svg, a_long_text_comes_out_whole)
{
    std::string expected;
    const std::string text = written([&](svg_out& svg) {
        for (int i = 0; i < 20000; ++i) {
            svg << "<p" << static_cast<double>(i) / 8 << '>';
            expected += "<p" + written([&](svg_out& one) { one << static_cast<double>(i) / 8; }) + '>';
        }
    });
    EXPECT_EQ(text, expected);
}

TEST(picture_svg, xml_escapes_the_five_characters_and_only_them)
{
    const struct {
        std::string_view text, escaped;
    } cases[] = {
        {"", ""},
        {"drops.txt", "drops.txt"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"\"it's\"", "&quot;it&apos;s&quot;"},
        {"&amp;", "&amp;amp;"},
        {"油滴 q/(1.6×10⁻¹⁹ C)\n", "油滴 q/(1.6×10⁻¹⁹ C)\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xml_escaped(c.text), c.escaped) << c.text;
}

TEST(picture_svg, nice_ticks_enclose_the_range)
{
    const struct {
        double low, high, least_step;
        double first, last, step;
        std::vector<std::string> texts;
    } cases[] = {
        {0, 1, 0, 0, 1, 0.2, {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {0, 9.6, 0, 0, 10, 2, {"0", "2", "4", "6", "8", "10"}},
        {-1.28, 6.28, 1, -2, 8, 2, {"-2", "0", "2", "4", "6", "8"}},
        {0, 3, 1, 0, 3, 1, {"0", "1", "2", "3"}},
        // As few ticks as wanted, 4 of 6, where they span as the finer step's 7 would.
        {0, 6, 0, 0, 6, 2, {"0", "2", "4", "6"}},
        {1.02, 1.1, 0, 1.02, 1.1, 0.02, {"1.02", "1.04", "1.06", "1.08", "1.10"}},
        // The step that ends nearest the data, 2e-5 rather than 5e-5 (to 0.00015).
        {0, 0.000123, 0, 0, 0.00014, 0.00002, {"0", "0.00002", "0.00004", "0.00006", "0.00008", "0.00010", "0.00012", "0.00014"}},
        {-2147483647, 2147483647, 1, -3e9, 3e9, 1e9, {"-3e+09", "-2e+09", "-1e+09", "0", "1e+09", "2e+09", "3e+09"}},
        {-1e300, 1e300, 0, -1e300, 1e300, 5e299, {"-1.0e+300", "-5.0e+299", "0", "5.0e+299", "1.0e+300"}},
        // Plain from 10^-4 to below 10^7, in scientific notation beyond.
        {0, 3.3e6, 1, 0, 3.5e6, 5e5, {"0", "500000", "1000000", "1500000", "2000000", "2500000", "3000000", "3500000"}},
        {0, 9.6e6, 1, 0, 1e7, 2e6, {"0", "2.0e+06", "4.0e+06", "6.0e+06", "8.0e+06", "1.0e+07"}},
        {0, 1.23e-5, 0, 0, 1.4e-5, 2e-6, {"0", "2.0e-06", "4.0e-06", "6.0e-06", "8.0e-06", "1.0e-05", "1.2e-05", "1.4e-05"}},
        // The largest tick, for the notation, is the lowest here.
        {-9.6e6, 1e5, 1, -1e7, 2e6, 2e6, {"-1.0e+07", "-8.0e+06", "-6.0e+06", "-4.0e+06", "-2.0e+06", "0", "2.0e+06"}},
    };
    for (const auto& c : cases) {
        const axis_ticks ticks = nice_ticks(c.low, c.high, 6, c.least_step);
        EXPECT_DOUBLE_EQ(ticks.low(), c.first) << c.low << ' ' << c.high;
        EXPECT_DOUBLE_EQ(ticks.high(), c.last) << c.low << ' ' << c.high;
        EXPECT_DOUBLE_EQ(ticks.step, c.step) << c.low << ' ' << c.high;
        std::vector<std::string> texts;
        for (int i = 0; i < ticks.count; ++i)
            texts.push_back(tick_text(ticks, i));
        EXPECT_EQ(texts, c.texts) << c.low << ' ' << c.high;
    }
}

// 1, 2, 5 or 10 times x's power of ten: the nearest, or the least not below x.
TEST(picture_svg, a_nice_number_is_near_or_above_its_number)
{
    const struct {
        double x;
        bool round;
        double nice;
    } cases[] = {
        {1, false, 1},      {1.01, false, 2},  {2, false, 2},     {2.01, false, 5},  {5, false, 5},
        {5.01, false, 10},  {20, false, 20},   {0.02, false, 0.02}, {0.0201, false, 0.05}, {3e6, false, 5e6},
        {1.49, true, 1},    {1.5, true, 2},    {2.99, true, 2},   {3, true, 5},      {6.99, true, 5},
        {7, true, 10},      {0.75, true, 1},   {15, true, 20},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(nice_number(c.x, c.round), c.nice) << c.x << ' ' << c.round;
}

// The ticks' texts, grid lines and marks stand where the axes' maps put the ticks, from the
// panel's inset ends; the names are escaped.
TEST(picture_svg, the_axes_ticks_stand_at_their_values)
{
    const panel where{100, 50, 300, 250};
    const panel_axis x{{0, 5, 1}, "n < 5 & more", "count-tick"};     // 0 to 4
    const panel_axis y{{-1, 3, 10}, "q's e", "charge-tick"};          // -10 to 10
    const std::string svg = finite_checked(written([&](svg_out& out) { write_axes(out, where, x, y); }));
    const char* expected[] = {
        // The grid, x at 108 to 292 (8 in from the frame), y from 242 up to 58.
        "d=\"M108 50V250M154 50V250M200 50V250M246 50V250M292 50V250M100 242H300M100 150H300M100 58H300\"",
        "d=\"M108 250v5M154 250v5M200 250v5M246 250v5M292 250v5M100 242h-5M100 150h-5M100 58h-5\"",
        "<rect fill=\"none\" stroke=\"#444\" x=\"100\" y=\"50\" width=\"200\" height=\"200\"/>",
        "<text x=\"108\" y=\"266\" text-anchor=\"middle\" class=\"count-tick\">0</text>",
        "<text x=\"246\" y=\"266\" text-anchor=\"middle\" class=\"count-tick\">3</text>",
        "<text x=\"93\" y=\"242\" dy=\"4\" text-anchor=\"end\" class=\"charge-tick\">-10</text>",
        "<text x=\"93\" y=\"58\" dy=\"4\" text-anchor=\"end\" class=\"charge-tick\">10</text>",
        ">n &lt; 5 &amp; more</text>",
        ">q&apos;s e</text>",
        // The names by their axes: x below its ticks' texts, y left of its widest, -10.
        "<text x=\"200\" y=\"288\" text-anchor=\"middle\" font-size=\"14\" class=\"x-name\">",
        "<text class=\"y-name\" transform=\"translate(58.5 150) rotate(-90)\"",
    };
    for (const char* part : expected)
        EXPECT_NE(svg.find(part), svg.npos) << part << " in\n" << svg;
}

}  // namespace
