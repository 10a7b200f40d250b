#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "language.hpp"
#include "picture.hpp"

// The pieces that write_picture draws with.

// The picture's words in one language, in UTF-8 (picture_words.cpp). A "{}" stands for a value
// put into the text, each in turn.
struct picture_words {
    std::string_view xml_lang;        // the language's tag, for the fonts
    std::string_view title;
    std::string_view source_file;     // under the title: the one input's name
    std::string_view source_files;    // the number of inputs read, where it is not one
    std::string_view count_axis;
    std::string_view charge_axis;     // in 10^-19 C
    std::string_view scale;           // heads the legend's points, each of so many drops
    std::string_view fitted_line;
    std::string_view accepted_line;   // the accepted e, in 10^-19 C
    std::string_view result;          // heads the summary
    // The summary's fields, each followed by its value.
    std::string_view drops;
    std::string_view left_out;
    std::string_view messages;        // that the inputs got, as the reading counts them
    std::string_view mean_electron;
    std::string_view standard_deviation;
    std::string_view standard_error;
    std::string_view fitted_electron;
    std::string_view relative_error;
    std::string_view merged;          // how many points stand for more than one drop
    std::string_view histogram;       // its title
    std::string_view quotient_axis;
    std::string_view drops_axis;
    std::string_view bin_width;
    std::string_view outside;         // how many drops fall beyond the bins, and the bins' ends
    std::string_view place;           // a point's file and line
    // A point's drop: its readings and results.
    std::string_view voltage;
    std::string_view time;
    std::string_view electric_charge;
    std::string_view number;
    std::string_view electron;
    std::string_view standard_input;
    std::string_view more_drops;      // how many more a point stands for
    std::string_view no_drops;
};

const picture_words& picture_words_in(language lang);

// The picture's texts in `words` (picture_texts.cpp).

// What a browser shows over a point: its drop's file (among `files`), line, readings and
// results, and how many drops it stands for.
std::string point_title(const picture_point& point, const std::vector<std::string>& files,
                        const picture_words& words);
// The summary, a field a line, as summary_text writes it.
std::string picture_summary(const drop_summary& summary, const picture_words& words);
// The line under the title that names the input, or says how many were read. A longer name
// keeps its last longest_shown_name characters.
inline constexpr std::size_t longest_shown_name = 72;
std::string source_line(const picture_source& source, const picture_words& words);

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

// `text` with &, <, >, " and ' as XML's entities.
std::string xml_escaped(std::string_view text);

// An axis's ticks: `count` multiples of `step`, from first * step on.
struct axis_ticks {
    double first;
    int count;
    double step;
    double low() const { return first * step; }
    double high() const { return (first + count - 1) * step; }
    double at(int i) const { return (first + i) * step; }
};

// Heckbert's nice number near `x` > 0: 1, 2, 5 or 10 times a power of ten, rounded to the
// nearest or else the least not below it.
double nice_number(double x, bool round);

// Nice ticks for [low, high], low < high, no closer than `least_step`: from the last nice tick
// not above low to the first not below high, of the step of 1, 2 or 5 times a power of ten that
// spans least beyond the data with about `ticks` of them (from ticks - 2 to ticks + 3), the
// wider step where two span alike.
axis_ticks nice_ticks(double low, double high, int ticks, double least_step = 0);

// A tick's text: plain for moderate numbers, with as many decimals as the step needs, and in
// scientific notation beyond.
std::string tick_text(const axis_ticks& ticks, int i);

// From data to the picture along one axis: `ticks`' ends at `from` and `to`.
struct axis_map {
    axis_ticks ticks;
    double from, to;
    double at(double value) const
    {
        return from + (value - ticks.low()) / (ticks.high() - ticks.low()) * (to - from);
    }
};

// A panel of the picture, in the viewBox's units, and how far in from its frame its end ticks
// stand, so that nothing drawn at them touches the frame.
struct panel {
    double left, top, right, bottom;
    double inset = 8;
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
