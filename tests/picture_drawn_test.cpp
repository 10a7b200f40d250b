#include "picture_fixtures.hpp"
#include "picture_svg.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// What is wrong with `svg` as XML of the picture's kind (a declaration, one root, elements
// nested, attributes quoted, & only in entities), or "" where nothing is.
std::string ill_formed(const std::string& svg)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (!svg.starts_with(declaration))
        return "no declaration";
    std::vector<std::string> open;
    bool closed = false;
    const auto escapes_right = [](std::string_view text) {
        for (std::size_t at = 0; (at = text.find('&', at)) != text.npos; ++at) {
            const std::string_view rest = text.substr(at);
            if (!rest.starts_with("&amp;") && !rest.starts_with("&lt;") && !rest.starts_with("&gt;") &&
                !rest.starts_with("&quot;") && !rest.starts_with("&apos;"))
                return false;
        }
        return true;
    };
    for (std::size_t at = declaration.size(); at < svg.size();) {
        const std::size_t tag = std::min(svg.find('<', at), svg.size());
        const std::string_view text = std::string_view(svg).substr(at, tag - at);
        if (!escapes_right(text) || (open.empty() && text.find_first_not_of('\n') != text.npos))
            return "text " + std::string(text);
        if (tag == svg.size())
            break;
        const std::size_t end = svg.find('>', tag);
        const std::string inside = svg.substr(tag + 1, end == svg.npos ? end : end - tag - 1);
        if (end == svg.npos || inside.find('<') != inside.npos || !escapes_right(inside) ||
            std::count(inside.begin(), inside.end(), '"') % 2 != 0)
            return "tag " + inside;
        const bool closing = inside.starts_with('/'), empty = inside.ends_with('/');
        const std::string name = inside.substr(closing, inside.find_first_of(" /", 1) - closing);
        if (closing && (open.empty() || open.back() != name))
            return "closes " + name;
        if (!closing && (closed || (open.empty() && name != "svg")))
            return "outside the root: " + name;
        if (closing)
            open.pop_back();
        else if (!empty)
            open.push_back(name);
        closed = closed || open.empty();
        at = end + 1;
    }
    return !closed ? "unclosed" : open.empty() ? "" : "left open";
}

// Each point's title's first line, in the order drawn.
std::vector<std::string> places(const std::string& svg)
{
    std::vector<std::string> found;
    for (std::size_t at = 0; (at = svg.find("<title>", at)) != svg.npos; ++at)
        found.push_back(svg.substr(at + 7, svg.find('\n', at) - at - 7));
    return found;
}

// Points that fall on one pixel but on cells of their own, from two inputs, their drops
// interleaved, and the words that name them.
TEST(picture_drawn, a_picture_is_well_formed_and_names_each_point_drawn)
{
    drop_picture empty, merged;
    merged.start_file("a&b <1>.txt");
    merged.add(1, 250, 18.6, drop_of(2, 3.2e-19));
    merged.add(2, 250, 18.6, drop_of(5, 8.0e-19));
    merged.start_file("-");
    merged.add(1, 250, 18.6, drop_of(2, 3.203e-19));  // on line 1's pixel
    merged.add(2, 250, 18.6, drop_of(5, 8.003e-19));  // on line 2's
    merged.add(3, 250, 18.6, drop_of(9, 14.4e-19));
    // Two drops of one count, on cells of their own until a charge too large for the grid makes
    // it coarser: then the first of them stands for both.
    drop_picture coarsened;
    coarsened.start_file("drops.txt");
    long long line = 0;
    for (const auto& [voltage, time] : {std::pair{82.0, 48.079339}, {133.614, 46.80274032147518},
                                        {4.9578020033785364e-06, 2.5}})
        coarsened.add(++line, voltage, time, compute_charge(voltage, time));
    drop_tally total;
    total.add(drop_of(2, 3.2e-19));
    const struct {
        const drop_picture& drops;
        language lang;
        std::vector<std::string> places;
        const char* merged;  // the summary's line of points that stand for several, or none
    } cases[] = {
        {empty, language::english, {}, nullptr},
        {empty, language::chinese, {}, nullptr},
        {merged, language::english, {"a&amp;b &lt;1&gt;.txt, line 1", "a&amp;b &lt;1&gt;.txt, line 2",
                                     "standard input, line 3"}, "points that stand for several drops: 2"},
        {merged, language::chinese, {"a&amp;b &lt;1&gt;.txt，第 1 行", "a&amp;b &lt;1&gt;.txt，第 2 行",
                                     "标准输入，第 3 行"}, "代表多个油滴的点：2 个"},
        {coarsened, language::english, {"drops.txt, line 1", "drops.txt, line 3"},
         "points that stand for several drops: 1"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        write_picture(out, c.drops, total, c.lang, {2, {}});
        const std::string svg = finite_checked(out.str());
        EXPECT_EQ(ill_formed(svg), "") << svg;
        EXPECT_EQ(places(svg), c.places) << svg;
        const std::string more = c.lang == language::english ? "the first of 2 drops here" : "此处 2 个油滴中的第一个";
        EXPECT_EQ(svg.find(more + "</title></circle>\n<circle") != svg.npos, c.merged != nullptr) << svg;
        // The line of the points that stand for several drops, and only where there are some.
        const std::string_view several = picture_words_in(c.lang).merged;
        const std::string several_start = std::string(">").append(several.substr(0, several.find("{}")));
        EXPECT_EQ(svg.find(several_start) != svg.npos, c.merged != nullptr) << svg;
        if (c.merged != nullptr) {
            EXPECT_NE(svg.find(std::string(">") + c.merged + "</text>"), svg.npos) << svg;
        }
    }
}

// A bar of the histogram: its sides, its base and its top.
struct bar {
    double left, base, top, right;
};

std::vector<bar> bars(const std::string& svg)
{
    const std::string mark = "class=\"bins\" fill=\"#5b8bd0\" d=\"";
    std::vector<bar> found;
    const char* at = svg.c_str() + svg.find(mark) + mark.size();
    bar b{};
    double base_again = 0;
    for (int used = 0; std::sscanf(at, "M%lf %lfV%lfH%lfV%lfZ%n", &b.left, &b.base, &b.top, &b.right,
                                   &base_again, &used) == 5; at += used) {
        EXPECT_EQ(b.base, base_again);
        found.push_back(b);
    }
    EXPECT_EQ(*at, '"') << at;
    return found;
}

// Bins of 0.05, or of 0.25 where the quotients span more than 25: the bars are as wide as
// their bins, as far apart as their centres and as high as their drops, and stand there on the
// axes, whose ends hold the outermost and the tallest of them, 0 to 1 and one drop at the least.
TEST(picture_drawn, the_histogram_draws_a_bar_for_each_bin_with_drops)
{
    const struct {
        std::vector<double> quotients;
        const char* width;
        std::vector<std::pair<double, int>> bars;  // centre and drops
        const char* outside;
    } cases[] = {
        {{1.0, 1.01, 2.02}, "0.05", {{1, 2}, {2, 1}}, nullptr},
        {{0, 25.0, 25.0, 25.0}, "0.05", {{0, 1}, {25, 3}}, nullptr},
        {{0, 25.1, 25.1}, "0.25", {{0, 1}, {25, 2}}, nullptr},
        {{-0.1, 0, 0.1, 30, 30.2}, "0.25", {{0, 3}, {30, 1}, {30.25, 1}}, nullptr},
        {{200, -20, 3, 3.05}, "0.05", {{3, 1}, {3.05, 1}}, "drops beyond the histogram&apos;s range, -10 to 100: 2<"},
        {{1e300}, "0.05", {}, "range, -10 to 100: 1<"},
        {{3.0}, "0.05", {{3, 1}}, nullptr},
        {{-3.0}, "0.05", {{-3, 1}}, nullptr},
        {{-2, 0, 2}, "0.05", {{-2, 1}, {0, 1}, {2, 1}}, nullptr},
        {{100, 100, 0}, "0.25", {{0, 1}, {100, 2}}, nullptr},
    };
    for (const auto& c : cases) {
        quotient_histogram quotients;
        for (const double q : c.quotients)
            quotients.add(q);
        std::ostringstream out;
        svg_out svg(out);
        write_histogram(svg, {92, 505, 920, 680}, quotients, picture_words_in(language::english));
        svg.flush();
        const std::string text = finite_checked(out.str());
        const std::vector<bar> drawn = bars(text);
        const std::vector<double> across = ticks_of(text, "quotient-tick"), up = ticks_of(text, "drops-tick");
        ASSERT_GE(up.size(), 2U) << text;
        EXPECT_EQ(up.front(), 0) << text;
        ASSERT_GE(across.size(), 2U) << text;
        EXPECT_LE(across.front(), 0) << text;  // from 0 to 1 at the least, and no further with no bar
        EXPECT_GE(across.back(), 1) << text;
        if (c.bars.empty()) {
            EXPECT_LE(across.back(), 2) << text;
        }
        // Whole numbers along both axes: the drops are counted, and whole quotients help find the peaks.
        for (const std::vector<double>* ticks : {&across, &up})
            for (const double tick : *ticks)
                EXPECT_EQ(tick, std::round(tick)) << text;
        EXPECT_NE(text.find(std::string("bins ") + c.width + " wide<"), text.npos) << text;
        EXPECT_EQ(text.find("drops beyond") != text.npos, c.outside != nullptr) << text;
        if (c.outside != nullptr) {
            EXPECT_NE(text.find(c.outside), text.npos) << text;
        }
        ASSERT_EQ(drawn.size(), c.bars.size()) << text;
        if (drawn.empty())
            continue;
        const auto centre = [&](std::size_t i) { return (drawn[i].left + drawn[i].right) / 2; };
        const std::size_t last = drawn.size() - 1;
        const double unit = last == 0 ? (drawn[0].right - drawn[0].left) / std::stod(c.width)  // along x
                                      : (centre(last) - centre(0)) / (c.bars[last].first - c.bars[0].first);
        const double drop = (drawn[0].base - drawn[0].top) / c.bars[0].second;  // up
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_NEAR(drawn[i].right - drawn[i].left, std::stod(c.width) * unit, 0.02) << i << text;
            EXPECT_NEAR(centre(i) - centre(0), (c.bars[i].first - c.bars[0].first) * unit, 0.02) << i << text;
            EXPECT_EQ(drawn[i].base, drawn[0].base) << i;
            EXPECT_NEAR(drawn[i].base - drawn[i].top, c.bars[i].second * drop, 0.02) << i << text;
            EXPECT_NEAR(centre(i), from_ticks(text, "quotient-tick", "x", c.bars[i].first), 0.02) << i << text;
            EXPECT_NEAR(drawn[i].base, from_ticks(text, "drops-tick", "y", 0), 0.02) << i << text;
            EXPECT_NEAR(drawn[i].top, from_ticks(text, "drops-tick", "y", c.bars[i].second), 0.02) << i << text;
            const double half = std::stod(c.width) / 2;
            EXPECT_LE(across.front(), c.bars[i].first - half) << i << text;
            EXPECT_GE(across.back(), c.bars[i].first + half) << i << text;
            EXPECT_GE(up.back(), c.bars[i].second) << i << text;
        }
    }
}

}  // namespace
