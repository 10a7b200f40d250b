#include "picture_fixtures.hpp"
#include "picture_svg.hpp"
#include "sinks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// What the picture shows of its drops and inputs: the points' areas and their scale, the input
// named under the title, the summary in the picture's language, and axes that hold the drops.

namespace {

// The circle whose title names drops.txt's `line`.
std::string circle_at(const std::string& svg, long long line)
{
    const std::size_t title = svg.find("<title>drops.txt, line " + std::to_string(line) + "\n");
    EXPECT_NE(title, svg.npos) << line;
    return title == svg.npos ? std::string() : svg.substr(svg.rfind("<circle", title), 80);
}

// Whether `text`, UTF-8, holds a CJK character, a CJK punctuation or a full-width form.
bool has_chinese(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0xe0 || byte >= 0xf0 || i + 2 >= text.size())
            continue;
        const unsigned code = (byte & 0x0fU) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3fU) << 6 |
                              (static_cast<unsigned char>(text[i + 2]) & 0x3fU);
        if ((code >= 0x2e80 && code <= 0x9fff) || (code >= 0xff00 && code <= 0xffef))
            return true;
    }
    return false;
}

// A point's area grows with its drops: each past the first adds the same, a lone drop's where the
// most fit, and less alike where they would not; a lone drop is always as large, to be seen.
TEST(picture_shown, a_points_area_grows_with_the_drops_it_stands_for)
{
    const struct {
        const char* name;
        std::vector<long long> drops;  // on points of their own, n = 1, 2, 3...
        std::vector<long long> scale;  // the legend's points
    } cases[] = {
        {"lone drops", {1, 1, 1}, {1}},
        {"a few", {1, 4, 9, 16}, {1, 10, 16}},
        {"the most at the largest radius", {1, 2, 10000}, {100, 1000, 10000}},
        {"a power of ten the most", {100, 1}, {1, 10, 100}},
    };
    for (const auto& c : cases) {
        drop_picture picture;
        drop_tally total;
        picture.start_file("drops.txt");
        for (std::size_t i = 0; i < c.drops.size(); ++i)
            for (long long k = 0; k < c.drops[i]; ++k)
                picture.add(static_cast<long long>(i) + 1, 250, 18.6,
                            drop_of(static_cast<std::int32_t>(i) + 1, 1.6e-19 * static_cast<double>(i + 1)));
        const std::string svg = picture_of(picture, total);
        const long long most = *std::max_element(c.drops.begin(), c.drops.end());
        const double per_drop = most > 1 ? std::min(9.0, (14.0 * 14 - 9) / static_cast<double>(most - 1)) : 9;
        const auto radius = [&](long long n) { return std::sqrt(9 + static_cast<double>(n - 1) * per_drop); };
        for (std::size_t i = 0; i < c.drops.size(); ++i)
            EXPECT_NEAR(attribute(circle_at(svg, static_cast<long long>(i) + 1), "r"), radius(c.drops[i]), 0.006)
                << c.name << ' ' << i;
        EXPECT_LE(radius(most), 14.0 + 1e-9) << c.name;
        // The scale: its points drawn as the drops' are, each with its count.
        std::vector<long long> scale;
        const std::string mark = "<circle class=\"scale-point\"";
        for (std::size_t at = 0; (at = svg.find(mark, at)) != svg.npos; ++at) {
            const std::string element = svg.substr(at, svg.find('>', at) - at);
            const long long count = std::strtoll(svg.c_str() + svg.find('>', svg.find("<text", at)) + 1, nullptr, 10);
            scale.push_back(count);
            EXPECT_NEAR(attribute(element, "r"), radius(count), 0.006) << c.name;
        }
        EXPECT_EQ(scale, c.scale) << c.name;
        EXPECT_NE(svg.find(">a point&apos;s area: the drops it stands for</text>"), svg.npos) << c.name;
    }
}

TEST(picture_shown, the_line_under_the_title_names_the_input)
{
    const std::string long_name = std::string(100, 'a') + "/drops.txt";
    const struct {
        language lang;
        long long inputs;
        std::string name, shown;
    } cases[] = {
        {language::english, 1, "drops.txt", "drops read from drops.txt"},
        {language::english, 1, "-", "drops read from standard input"},
        {language::english, 3, "c.txt", "drops read from 3 files"},
        {language::english, 0, "", "drops read from 0 files"},
        {language::english, 1, "a<b>&\"'.txt", "drops read from a&lt;b&gt;&amp;&quot;&apos;.txt"},
        {language::english, 1, long_name, "drops read from …" + long_name.substr(long_name.size() - 71)},
        // An escape is not cut in two: the name's last 71 characters start at its \x1b.
        {language::english, 1, "ab\\x1b" + std::string(70, 'c'), "drops read from …\\x1b" + std::string(70, 'c')},
        {language::english, 1, std::string(80, 'a') + "\\x1b", "drops read from …" + std::string(70, 'a') + "\\x1b"},
        // 72 characters are shown whole, 73 are cut to their last 71.
        {language::english, 1, std::string(72, 'b'), "drops read from " + std::string(72, 'b')},
        {language::english, 1, 'a' + std::string(72, 'b'), "drops read from …" + std::string(71, 'b')},
        {language::english, 1, "数据.txt", "drops read from 数据.txt"},
        {language::chinese, 1, "drops.txt", "数据来自 drops.txt"},
        {language::chinese, 1, "-", "数据来自 标准输入"},
        {language::chinese, 2, "b.txt", "数据来自 2 个文件"},
    };
    for (const auto& c : cases) {
        for (const bool any : {false, true}) {
            drop_picture picture;
            if (any)
                picture.add(1, 250, 18.6, drop_of(2, 3.2e-19));
            const std::string svg = picture_of(picture, drop_tally(), c.lang, {c.inputs, c.name});
            EXPECT_NE(svg.find(" class=\"source\">" + c.shown + "</text>"), svg.npos) << c.shown << '\n' << svg;
        }
    }
}

// The sink names what it read as messages show it: no control character, no markup.
TEST(picture_shown, the_sink_names_its_one_input_shown_safely)
{
    const struct {
        std::vector<std::string> files;  // none: standard input alone
        const char* shown;
    } cases[] = {
        {{}, "drops read from standard input"},
        {{"drops.txt"}, "drops read from drops.txt"},
        {{"red\x1b[31m<b>.txt"}, "drops read from red\\x1b[31m&lt;b&gt;.txt"},
        {{"a\nb\x7f.txt"}, "drops read from a\\x0ab\\x7f.txt"},
        {{"a.txt", "b.txt"}, "drops read from 2 files"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        const messages said = messages_in(language::english, charset::utf8);
        picture_sink sink({.out = out, .texts = utf8_labels, .said = said});
        ASSERT_TRUE(sink.begin(!c.files.empty(), out));
        for (const std::string& file : c.files) {
            const input_name name{.given = file, .typed_in = charset::utf8, .shown = file, .alone = false};
            sink.begin_input(name);
            sink.input_read(name, {.status = 0, .drops = 0, .messages = 2});
        }
        if (c.files.empty()) {
            sink.begin_input({});
            sink.input_read({}, {.status = 0, .drops = 0, .messages = 2});
        }
        sink.all_read(c.files.empty() ? 1 : static_cast<long long>(c.files.size()));
        const std::string svg = finite_checked(out.str());
        EXPECT_NE(svg.find(std::string(" class=\"source\">") + c.shown + "</text>"), svg.npos) << c.shown << '\n' << svg;
        const std::size_t inputs = c.files.empty() ? 1 : c.files.size();
        EXPECT_NE(svg.find(">messages: " + std::to_string(2 * inputs) + "</text>"), svg.npos) << c.shown;
        EXPECT_EQ(svg.find('\x1b'), svg.npos) << c.shown;
    }
}

TEST(picture_shown, the_summary_is_in_the_pictures_language_with_its_messages)
{
    drop_picture picture;
    drop_tally total;
    for (const auto& drop : {drop_of(2, 3.2e-19), drop_of(3, 4.81e-19), drop_of(0, 1e-21)}) {
        total.add(drop);
        if (is_counted(drop))
            picture.add(1, 250, 18.6, drop);
    }
    total.messages = 7;
    const struct {
        language lang;
        std::vector<std::string> fields;
    } cases[] = {
        {language::english, {">drops counted: 2<", ">drops left out: 1<", ">messages: 7<", ">mean e: 1.60167e-19<",
                             ">standard deviation: ", ">standard error of the mean: ", ">e from the fitted line: ",
                             ">relative error of the mean: ", "voltage U = 250 V\n", "fall time t = 18.6 s\n"}},
        {language::chinese, {">油滴数：2<", ">剔除数：1<", ">提示数：7<", ">平均电荷值：1.60167e-19<", ">标准差：",
                             ">标准误差：", ">拟合电荷值：", ">相对误差：", "平衡电压 U = 250 V\n", "下落时间 t = 18.6 s\n"}},
    };
    for (const auto& c : cases) {
        const std::string svg = picture_of(picture, total, c.lang);
        for (const std::string& field : c.fields)
            EXPECT_NE(svg.find(field), svg.npos) << field;
        EXPECT_EQ(has_chinese(svg), c.lang == language::chinese) << facts_of(c.lang).name;
        EXPECT_EQ(svg.find("voltage="), svg.npos);
        EXPECT_EQ(svg.find("messages="), svg.npos);
    }
    // Nor does an empty picture, or one of points that stand for several, speak Chinese in English.
    EXPECT_FALSE(has_chinese(picture_of(drop_picture(), total)));
    EXPECT_FALSE(has_chinese(picture_of_drops({drop_of(2, 3.2e-19), drop_of(1000, 1.6e-16)}, 3)));
    EXPECT_TRUE(has_chinese("油"));
    EXPECT_TRUE(has_chinese("："));
}

}  // namespace
