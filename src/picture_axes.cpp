#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "picture_svg.hpp"

// The panels' axes: their nice ticks, the ticks' texts, and the axes drawn with their names.

namespace {

constexpr double tick_length = 5;
constexpr double tick_gap = 2;          // from a y tick to its text
constexpr double tick_text_room = 16;   // from the panel's bottom to the x ticks' baseline
constexpr double name_room = 38;        // to the x axis's name
// The y axis's name, turned upright, stands this far left of its widest tick's text: a digit's
// width is taken at its widest in the fonts the picture names, and the name's glyphs reach a
// little right of its baseline.
constexpr double digit_width = 8.5, name_gap = 9;
constexpr double y_name_least_x = 16;   // whatever the ticks' texts, the name stays in the picture
constexpr double hair = 1e-9;           // of a tick's step
constexpr int most_steps_tried = 8;     // from more ticks than wanted to fewer: a factor of 100

// 10^exponent, exact where a double holds it: not every C library's pow gives that.
double power_of_ten(int exponent)
{
    double power = 1;
    for (int i = 0; i < std::abs(exponent); ++i)
        power *= 10;
    return exponent < 0 ? 1 / power : power;
}

// The nice step after `step`: 1 to 2, 2 to 5, 5 to 10 times its power of ten.
double next_step(double step)
{
    const double power = power_of_ten(static_cast<int>(std::floor(std::log10(step) + hair)));
    const double fraction = step / power;
    return (fraction < 1.5 ? 2 : fraction < 3.5 ? 5 : 10) * power;
}

// The ticks of `step` from the last not above `low` to the first not below `high`.
axis_ticks spanning(double low, double high, double step)
{
    // A tick a hair beyond the data is taken as on it: the step's rounding leaves such hairs.
    const double first = std::floor(low / step + hair);
    const double last = std::ceil(high / step - hair);
    return {first, static_cast<int>(std::min(last - first, 1000.0)) + 1, step};
}

}  // namespace

axis_map x_map(const panel& where, const axis_ticks& ticks)
{
    return {ticks, where.left + where.inset, where.right - where.inset};
}
axis_map y_map(const panel& where, const axis_ticks& ticks)
{
    return {ticks, where.bottom - where.inset, where.top + where.inset};
}

void write_axes(svg_out& svg, const panel& where, const panel_axis& x, const panel_axis& y)
{
    const axis_map across = x_map(where, x.ticks), up = y_map(where, y.ticks);
    svg << "<path fill=\"none\" stroke=\"#e2e2e2\" d=\"";
    for (int i = 0; i < x.ticks.count; ++i)
        svg << 'M' << across.at(x.ticks.at(i)) << ' ' << where.top << 'V' << where.bottom;
    for (int i = 0; i < y.ticks.count; ++i)
        svg << 'M' << where.left << ' ' << up.at(y.ticks.at(i)) << 'H' << where.right;
    svg << "\"/>\n<path fill=\"none\" stroke=\"#444\" d=\"";
    for (int i = 0; i < x.ticks.count; ++i)
        svg << 'M' << across.at(x.ticks.at(i)) << ' ' << where.bottom << 'v' << tick_length;
    for (int i = 0; i < y.ticks.count; ++i)
        svg << 'M' << where.left << ' ' << up.at(y.ticks.at(i)) << 'h' << -tick_length;
    svg << "\"/>\n";
    write_frame(svg, where);
    const std::string x_class = " text-anchor=\"middle\" class=\"" + std::string(x.tick_class) + '"';
    for (int i = 0; i < x.ticks.count; ++i)
        write_text(svg, across.at(x.ticks.at(i)), where.bottom + tick_text_room, x_class,
                   tick_text(x.ticks, i));
    // Moved down by dy, its text stands centred on its tick, which its y keeps.
    const std::string y_class = " dy=\"4\" text-anchor=\"end\" class=\"" + std::string(y.tick_class) + '"';
    std::size_t widest = 0;
    for (int i = 0; i < y.ticks.count; ++i) {
        const std::string text = tick_text(y.ticks, i);
        widest = std::max(widest, text.size());
        write_text(svg, where.left - tick_length - tick_gap, up.at(y.ticks.at(i)), y_class, text);
    }
    write_text(svg, (where.left + where.right) / 2, where.bottom + name_room,
               " text-anchor=\"middle\" font-size=\"14\" class=\"x-name\"", x.name);
    // The y axis's name by its ticks' texts, however wide they are.
    const double name_x = std::max(y_name_least_x, where.left - tick_length - tick_gap -
                                                       static_cast<double>(widest) * digit_width - name_gap);
    const double middle = (where.top + where.bottom) / 2;
    svg << "<text class=\"y-name\" transform=\"translate(" << name_x << ' ' << middle
        << ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\">" << xml_escaped(y.name)
        << "</text>\n";
}

double nice_number(double x, bool round)
{
    const double power = power_of_ten(static_cast<int>(std::floor(std::log10(x))));
    const double fraction = x / power;
    if (round)
        return (fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10) * power;
    return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
}

axis_ticks nice_ticks(double low, double high, int ticks, double least_step)
{
    const int fewest = std::max(2, ticks - 2), most = ticks + 3;
    // From a step too fine for `most` ticks, or least_step, to ever wider ones.
    double step = std::max(nice_number((high - low) / (most + 1), false), least_step);
    axis_ticks best{0, 0, 0};
    double best_span = std::numeric_limits<double>::infinity();
    for (int tried = 0; tried < most_steps_tried; ++tried, step = next_step(step)) {
        const axis_ticks candidate = spanning(low, high, step);
        if (candidate.count > most)
            continue;
        if (candidate.count < fewest) {
            // Too few, and wider steps give fewer still; the finest taken where none was enough.
            if (best.count == 0)
                best = candidate;
            break;
        }
        // The same span again, with a wider step: fewer ticks say it as well.
        const double span = candidate.high() - candidate.low();
        if (span <= best_span * (1 + hair)) {
            best = candidate;
            best_span = std::min(span, best_span);
        }
    }
    return best.count > 0 ? best : spanning(low, high, step);
}

std::string tick_text(const axis_ticks& ticks, int i)
{
    const double value = ticks.at(i);
    if (value == 0)
        return "0";
    // The exponents of the step and of the largest tick, nudged past log10's rounding.
    const int step_power = static_cast<int>(std::floor(std::log10(ticks.step) + hair));
    const double largest = std::max(std::fabs(ticks.low()), std::fabs(ticks.high()));
    const int largest_power = static_cast<int>(std::floor(std::log10(largest) + hair));
    char text[40];
    const auto end = largest_power >= -4 && largest_power < 7
                         ? std::to_chars(text, std::end(text), value, std::chars_format::fixed,
                                         std::max(0, -step_power))
                         : std::to_chars(text, std::end(text), value, std::chars_format::scientific,
                                         std::max(0, largest_power - step_power));
    return {text, end.ptr};
}
