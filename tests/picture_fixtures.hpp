#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "picture.hpp"

// The picture's tests' drops, pictures and the attributes read back from them.

inline charge_result drop_of(std::int32_t number, double charge) { return {charge, number, charge / number}; }

inline std::string picture_of(const drop_picture& picture, const drop_tally& total, language lang = language::english,
                              const picture_source& source = {1, "drops.txt"})
{
    std::ostringstream out;
    write_picture(out, picture, total, lang, source);
    return out.str();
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

