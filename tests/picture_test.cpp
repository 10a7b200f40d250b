#include "picture_fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The circle whose title names `place`.
std::string circle_at(const std::string& svg, const std::string& place)
{
    const std::size_t title = svg.find("<title>" + place + "\n");
    EXPECT_NE(title, svg.npos) << place;
    const std::size_t circle = svg.rfind("<circle", title);
    return title == svg.npos ? std::string() : svg.substr(circle, title - circle);
}

TEST(picture, a_point_is_where_its_count_and_charge_put_it)
{
    const struct {
        const char* name;
        std::vector<charge_result> drops;
    } cases[] = {
        {"realistic", {drop_of(1, 1.6e-19), drop_of(3, 4.9e-19), drop_of(-1, -3.16e-19), drop_of(12, 1.93e-18)}},
        {"negative only", {drop_of(-5, -8e-19), drop_of(-2, -3.2e-19)}},
        {"largest count", {drop_of(2147483647, 3.4359738e-10), drop_of(1, 1.6e-19), drop_of(-2147483647, -1e-10)}},
        {"tiny and huge charges", {drop_of(1, 1e-250), drop_of(2, 1e280), drop_of(7, -3e279)}},
        {"one drop", {drop_of(2, 3.2e-19)}},
        // Drops of one count, on cells of their own: the grid made coarser for the huge charges,
        // and a charge whose index would need all 32 bits, either way from 0.
        {"huge charges of one count", {drop_of(2, 1e280), drop_of(2, -3e279), drop_of(2, 3.2e-19)}},
        {"charges at the grid's edge", {drop_of(1, 2.097152e-13), drop_of(1, -2.097152e-13)}},
    };
    for (const auto& c : cases) {
        drop_picture picture;
        drop_tally total;
        picture.start_file("drops.txt");
        for (std::size_t i = 0; i < c.drops.size(); ++i) {
            picture.add(static_cast<long long>(2 * i + 1), 250, 18.6, c.drops[i]);
            total.add(c.drops[i]);
        }
        const std::string svg = picture_of(picture, total);
        for (std::size_t i = 0; i < c.drops.size(); ++i) {
            const std::string circle = circle_at(svg, "drops.txt, line " + std::to_string(2 * i + 1));
            const double count = c.drops[i].number, charge = c.drops[i].electric_charge * 1e19;
            EXPECT_NEAR(attribute(circle, "cx"), from_ticks(svg, "count-tick", "x", count), 0.02) << c.name << i;
            EXPECT_NEAR(attribute(circle, "cy"), from_ticks(svg, "charge-tick", "y", charge), 0.02) << c.name << i;
        }
    }
}

TEST(picture, a_point_stands_for_the_drops_on_it_and_names_the_first)
{
    drop_picture picture;
    drop_tally total;
    picture.start_file("drops.txt");
    // Two on one cell of the grid, the third on the next cells but the same pixel.
    for (const auto& [line, charge] : {std::pair{5, 3.2e-19}, {7, 3.2e-19}, {9, 3.203e-19}}) {
        picture.add(line, 250, 18.6, drop_of(2, charge));
        total.add(drop_of(2, charge));
    }
    picture.add(11, 100, 10, drop_of(9, 14.4e-19));
    const std::string svg = picture_of(picture, total);
    EXPECT_NE(svg.find("<title>drops.txt, line 5\n"), svg.npos);
    EXPECT_NE(svg.find("the first of 3 drops here</title>"), svg.npos);
    EXPECT_EQ(svg.find("line 7"), svg.npos);
    EXPECT_EQ(svg.find("line 9"), svg.npos);
    EXPECT_NE(svg.find("points that stand for several drops: 1<"), svg.npos);
    EXPECT_NE(svg.find("voltage U = 100 V\nfall time t = 10 s\ncharge q = 1.44e-18 C\n"
                       "number of elementary charges n = 9\nq / n = 1.6e-19 C</title>"), svg.npos);
}

// However many drops, spread however wide, no more cells are kept than the cap, and every drop
// is drawn, alone or in a point that stands for it.
TEST(picture, merging_keeps_every_drop_in_bounded_memory)
{
    drop_picture picture;
    drop_tally total;
    std::mt19937_64 random(7);
    constexpr long long drops = 1000000;
    std::size_t most = 0;
    for (long long i = 0; i < drops; ++i) {
        // The remainder is 0 to 4294967294, so the result is -2147483647 to 2147483647. For small
        // remainders the unsigned subtraction wraps, and the cast brings back the negative number.
        const auto number = static_cast<std::int32_t>(random() % 4294967295U - 2147483647);
        // Exponents run from -300 to 299.9 in steps of 0.1.
        const double exponent = static_cast<double>(random() % 6000) / 10 - 300;
        const double charge = (random() % 2 ? -1 : 1) * std::pow(10.0, exponent);
        // A count of 0 becomes 1, because drop_of divides by it.
        const charge_result drop = drop_of(number == 0 ? 1 : number, charge);
        picture.add(i + 1, 250, 18.6, drop);
        total.add(drop);
        // Measured after each add, so a peak that later merging brings down again is still caught.
        most = std::max(most, picture.cells());
    }
    EXPECT_LE(most, picture_cells_cap);
    const std::string svg = picture_of(picture, total);
    // Each circle accounts for one drop, and a title "the first of N" for the N - 1 others. Three
    // circles, one of them the first of 5, make 4 + 3 = 7 drops.
    long long shown = 0, circles = 0;
    const std::string first_of = "the first of ";
    for (std::size_t at = 0; (at = svg.find(first_of, at)) != svg.npos; ++at)
        shown += std::strtoll(svg.c_str() + at + first_of.size(), nullptr, 10) - 1;
    for (std::size_t at = 0; (at = svg.find("<circle cx", at)) != svg.npos; ++at)
        ++circles;
    EXPECT_LE(circles, static_cast<long long>(picture_cells_cap));
    EXPECT_EQ(shown + circles, drops);
}

// Past the cap, the grid grows coarser along the axis that the drops spread further on, spread
// both ways from 0 or not: 40,000 drops of as many counts but two charges keep the charges
// apart, each point standing for drops of its own charge alone, and the other way about.
TEST(picture, the_grid_grows_coarser_along_the_axis_spread_further)
{
    const struct {
        const char* name;
        charge_result (*drop)(int i);  // i from -20000 to 20000, but 0
        bool counts_spread;
    } cases[] = {
        {"counts spread", [](int i) { return drop_of(i, (i & 1) != 0 ? 3.2e-19 : 1.6e-19); }, true},
        {"charges spread", [](int i) { return drop_of((i & 1) != 0 ? 1000 : 1, i * 1e-22); }, false},
    };
    for (const auto& c : cases) {
        drop_picture picture;
        std::vector<long long> drops(2), shown(2);  // of the odd i's value of the narrow axis, and the even's
        for (int i = -20000; i <= 20000; ++i) {
            if (i != 0) {
                picture.add(i + 20001, 250, 18.6, c.drop(i));
                ++drops[static_cast<std::size_t>(i & 1)];
            }
        }
        const charge_result odd = c.drop(1);
        for (const picture_point& point : picture.points()) {
            const bool is_odd = c.counts_spread ? point.result.electric_charge == odd.electric_charge
                                                : point.result.number == odd.number;
            shown[is_odd ? 1 : 0] += point.drops;
        }
        EXPECT_LE(picture.cells(), picture_cells_cap) << c.name;
        EXPECT_EQ(shown, drops) << c.name;
    }
}

TEST(picture, a_file_name_is_escaped)
{
    drop_picture picture;
    drop_tally total;
    picture.start_file("a<b&c\"d'e>.txt");
    picture.add(3, 250, 18.6, drop_of(2, 3.2e-19));
    total.add(drop_of(2, 3.2e-19));
    const std::string svg = picture_of(picture, total);
    EXPECT_NE(svg.find("<title>a&lt;b&amp;c&quot;d&apos;e&gt;.txt, line 3\n"), svg.npos);
    // Looks through the whole document, so the raw name may not turn up outside the title either.
    EXPECT_EQ(svg.find("a<b"), svg.npos);
}

TEST(picture, a_quotient_falls_in_the_bin_centred_nearest_it)
{
    const struct {
        double quotient;
        double centre;  // NAN: outside the bins
    } cases[] = {
        {2.0, 2.0},    {1.98, 2.0},  {2.02, 2.0},       {2.03, 2.05},  {1.97, 1.95},     {0.0, 0.0},
        {-1.0, -1.0},  {-10, -10},   {-10.03, NAN},     {100, 100},    {100.03, NAN},    {1e300, NAN},
        {-1e300, NAN}, {-0.0, 0.0},
    };
    for (const auto& c : cases) {
        const std::size_t bin = histogram_bin(c.quotient);
        if (std::isnan(c.centre))
            EXPECT_EQ(bin, histogram_bins) << c.quotient;
        else {
            EXPECT_LT(bin, histogram_bins) << c.quotient;
            EXPECT_DOUBLE_EQ(bin_centre(bin), c.centre) << c.quotient;
        }
    }
    // Drawn: a drop of 2.0 makes a bar of one drop, centred on 2.
    drop_picture picture;
    drop_tally total;
    picture.add(1, 250, 18.6, drop_of(2, 3.2e-19));
    picture.add(2, 250, 18.6, drop_of(1000, 1.6e-16));  // beyond the bins, and said
    const std::string svg = picture_of(picture, total);
    // The bar: M left base V top H right V base Z.
    const std::size_t path = svg.find("class=\"bins\"");
    ASSERT_NE(path, svg.npos);
    std::string corners = svg.substr(svg.find(" d=\"M", path) + 5, 60);
    std::replace_if(corners.begin(), corners.end(), [](char c) { return c == 'V' || c == 'H'; }, ' ');
    double left = 0, base = 0, top = 0, right = 0;
    std::istringstream(corners) >> left >> base >> top >> right;
    EXPECT_NEAR((left + right) / 2, from_ticks(svg, "quotient-tick", "x", 2.0), 0.02);
    EXPECT_NEAR(base, from_ticks(svg, "drops-tick", "y", 0), 0.02);
    EXPECT_NEAR(top, from_ticks(svg, "drops-tick", "y", 1), 0.02);
    EXPECT_NE(svg.find("drops beyond the histogram&apos;s range, -10 to 100: 1<"), svg.npos);
}

TEST(picture, the_empty_picture_says_no_drop_was_counted)
{
    const struct {
        language lang;
        const char *says, *drops, *left_out, *xml_lang;  // the language named for the fonts
    } cases[] = {
        {language::english, "No drop was counted.", ">drops counted: 0<", ">drops left out: 2<", "en"},
        {language::chinese, "没有计入任何油滴。", ">油滴数：0<", ">剔除数：2<", "zh-CN"},
    };
    for (const auto& [lang, says, drops, left_out, xml_lang] : cases) {
        drop_tally total;
        total.add({.electric_charge = 1e-21, .number = 0, .electron = 1e-21});  // no whole charge
        total.add({.electric_charge = 1e-21, .number = 0, .electron = 1e-21});
        const std::string svg = picture_of(drop_picture(), total, lang);
        EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0U) << facts_of(lang).name;
        EXPECT_NE(svg.find(std::string("class=\"no-drops\">") + says + "</text>"), svg.npos) << facts_of(lang).name;
        EXPECT_NE(svg.find(drops), svg.npos) << facts_of(lang).name;
        EXPECT_NE(svg.find(left_out), svg.npos) << facts_of(lang).name;
        EXPECT_NE(svg.find(std::string(" xml:lang=\"") + xml_lang + '"'), svg.npos) << facts_of(lang).name;
        EXPECT_EQ(svg.find("<circle"), svg.npos) << facts_of(lang).name;
        EXPECT_TRUE(svg.ends_with("</svg>\n")) << facts_of(lang).name;
    }
}

}  // namespace
