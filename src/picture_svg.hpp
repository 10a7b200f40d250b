#pragma once

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>

#include "picture.hpp"
#include "picture_words.hpp"

// The SVG text, written out a piece at a time: a picture of many points needs no room for all
// of it.
class svg_out {
public:
    explicit svg_out(std::ostream& out) : out_(out) {}
    svg_out& operator<<(std::string_view text);
    svg_out& operator<<(char c) { return *this << std::string_view(&c, 1); }
    svg_out& operator<<(double coordinate);  // to two decimals at most
    void flush();

private:
    std::ostream& out_;
    std::string text_;
};

// A panel of the picture, in the viewBox's units.
struct panel {
    double left, top, right, bottom;
};

// An axis of a panel: its ticks, its name and the class of its ticks' texts.
struct panel_axis {
    axis_ticks ticks;
    std::string_view name;
    std::string_view tick_class;
};

inline constexpr int wanted_ticks = 6;

// The maps of the panel's axes, x from left to right and y from the bottom up.
axis_map x_map(const panel& where, const axis_ticks& ticks);
axis_map y_map(const panel& where, const axis_ticks& ticks);

// `text` at (x, y), with `attributes` (as ` text-anchor="end"`, or none); the text is escaped.
void write_text(svg_out& svg, double x, double y, std::string_view attributes, std::string_view text);

void write_frame(svg_out& svg, const panel& where);

// The panel's frame, grid, ticks and their texts, and the axes' names.
void write_axes(svg_out& svg, const panel& where, const panel_axis& x, const panel_axis& y);

// The histogram of the drops' quotients in its panel, with its title, and the drops beyond it.
void write_histogram(svg_out& svg, const panel& where, const quotient_histogram& quotients,
                     const picture_words& words);
