#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "picture.hpp"

// The picture's tests' drops, pictures and the attributes read back from them.

inline charge_result drop_of(std::int32_t number, double charge) { return {charge, number, charge / number}; }

// What in `svg` is no finite number: in an attribute's value (path data too) or a tick's text, a
// word holding "nan" or "inf" in any case, as libraries write a NaN or an infinity (nan,
// -nan(ind), inf, -Infinity, 1.#INF...); and in an attribute, a number of 10000 or more, the
// farthest that svg_out writes, as it writes an infinity. A colour, #rrggbb, holds no number.
// The summary's lines are summary_text's: of drops beyond any the program counts, they may say inf.
inline std::vector<std::string> unfinite_values(std::string_view svg)
{
    std::vector<std::string> found;
    const auto scan = [&](std::string_view value, bool in_attribute) {
        const auto letter = [&](std::size_t i) { return i < value.size() && std::isalpha(static_cast<unsigned char>(value[i])); };
        const auto digit = [&](std::size_t i) {
            return i < value.size() && (std::isdigit(static_cast<unsigned char>(value[i])) || value[i] == '.');
        };
        for (std::size_t at = value.starts_with('#') ? value.size() : 0, end = 0; at < value.size(); at = end) {
            bool unfinite = false;
            if (letter(at)) {
                std::string word;
                for (end = at; letter(end); ++end)
                    word += static_cast<char>(std::tolower(static_cast<unsigned char>(value[end])));
                unfinite = word.find("nan") != word.npos || word.find("inf") != word.npos;
            } else if (digit(at)) {
                for (end = at; digit(end); ++end) {
                }
                unfinite = in_attribute && std::strtod(std::string(value.substr(at, end - at)).c_str(), nullptr) >= 10000;
            } else {
                end = at + 1;
            }
            if (unfinite)
                found.emplace_back(value.substr(at >= 20 ? at - 20 : 0, 50));
        }
    };
    for (std::size_t at = 0; (at = svg.find('<', at)) != svg.npos;) {
        const std::size_t end = std::min(svg.find('>', at), svg.size());
        const std::string_view tag = svg.substr(at, end - at);
        for (std::size_t value = 0; (value = tag.find("=\"", value)) != tag.npos;) {
            const std::size_t close = std::min(tag.find('"', value + 2), tag.size());
            scan(tag.substr(value + 2, close - value - 2), true);
            value = close;
        }
        if (tag.starts_with("<text") && tag.find("-tick\"") != tag.npos && end < svg.size())
            scan(svg.substr(end + 1, svg.find('<', end) - end - 1), false);
        at = end;
    }
    return found;
}

// `svg`, once checked to hold no NaN and no infinity.
inline std::string finite_checked(std::string svg)
{
    EXPECT_EQ(unfinite_values(svg), std::vector<std::string>{});
    return svg;
}

inline std::string picture_of(const drop_picture& picture, const drop_tally& total, language lang = language::english,
                              const picture_source& source = {1, "drops.txt"})
{
    std::ostringstream out;
    write_picture(out, picture, total, lang, source);
    return finite_checked(out.str());
}

// A picture of `drops`, each added `times` times, from drops.txt; the line of the i-th is i + 1.
inline std::string picture_of_drops(const std::vector<charge_result>& drops, long long times = 1,
                                    language lang = language::english)
{
    drop_picture picture;
    drop_tally total;
    picture.start_file("drops.txt");
    for (std::size_t i = 0; i < drops.size(); ++i)
        for (long long k = 0; k < times; ++k) {
            picture.add(static_cast<long long>(i) + 1, 250, 18.6, drops[i]);
            total.add(drops[i]);
        }
    return picture_of(picture, total, lang);
}

inline double attribute(const std::string& element, const std::string& name)
{
    const std::size_t at = element.find(" " + name + "=\"");
    EXPECT_NE(at, element.npos) << name << " in " << element;
    return at == element.npos ? NAN : std::strtod(element.c_str() + at + name.size() + 3, nullptr);
}

// The values of the ticks of `tick_class`, in order.
inline std::vector<double> ticks_of(const std::string& svg, const std::string& tick_class)
{
    const std::string mark = "class=\"" + tick_class + "\">";
    std::vector<double> values;
    for (std::size_t at = 0; (at = svg.find(mark, at)) != svg.npos; at += mark.size())
        values.push_back(std::strtod(svg.c_str() + at + mark.size(), nullptr));
    return values;
}

// Where `value` lies along an axis, from the first and last of its ticks' texts, which stand at
// their ticks: x (or y) and value of each.
inline double from_ticks(const std::string& svg, const std::string& tick_class, const std::string& coordinate,
                         double value)
{
    const std::string mark = "class=\"" + tick_class + "\">";
    std::vector<std::pair<double, double>> ticks;
    for (std::size_t at = 0; (at = svg.find(mark, at)) != svg.npos; at += mark.size()) {
        const std::string element = svg.substr(svg.rfind("<text", at), at - svg.rfind("<text", at));
        ticks.emplace_back(attribute(element, coordinate), std::strtod(svg.c_str() + at + mark.size(), nullptr));
    }
    EXPECT_GE(ticks.size(), 2U) << tick_class;
    if (ticks.size() < 2)
        return 0;
    const auto [from, low] = ticks.front();
    const auto [to, high] = ticks.back();
    return from + (value - low) / (high - low) * (to - from);
}
