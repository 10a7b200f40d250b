#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "picture_svg.hpp"
#include "output.hpp"

namespace {

// Written out when it has grown to this.
constexpr std::size_t piece_size = 1 << 16;

// Beyond the picture, but short to write, whatever went before.
constexpr double farthest_coordinate = 10000;

constexpr double inset = 8;             // from the frame to the end ticks, so that no point sits on it
constexpr double tick_length = 5;
constexpr double tick_text_room = 16;   // from the panel's bottom to the x ticks' baseline
constexpr double name_room = 38;        // to the x axis's name
constexpr double y_name_x = 18;         // the y axis's name, turned upright
constexpr double hair = 1e-9;           // of a tick's step

// 10^exponent, exact where a double holds it: not every C library's pow gives that.
double power_of_ten(int exponent)
{
    double power = 1;
    for (int i = 0; i < std::abs(exponent); ++i)
        power *= 10;
    return exponent < 0 ? 1 / power : power;
}

// The bins are drawn alone, or five together where the quotients spread wide: an odd number,
// so that a whole number stays a drawn bin's centre.
constexpr std::size_t fine_group = 1, wide_group = 5;
constexpr double widest_fine_span = 25;  // some 500 bins over the panel at the most
constexpr std::size_t zero_bin = static_cast<std::size_t>(-histogram_low * histogram_bins_per_unit);
static_assert(zero_bin % wide_group == 0, "the bins drawn together must have whole numbers for centres");

constexpr int wanted_quotient_ticks = 12;  // a wide panel, where whole numbers help find the peaks
constexpr double title_rise = 14;     // from the panel's top to its title's baseline
constexpr double outside_drop = 60;   // from the panel's bottom to the drops beyond it

// The drops in the `group` bins centred on bin `centre`.
long long group_count(const quotient_histogram& quotients, std::size_t centre, std::size_t group)
{
    const std::size_t first = centre >= group / 2 ? centre - group / 2 : 0;
    const std::size_t last = std::min(centre + group / 2, histogram_bins - 1);
    long long count = 0;
    for (std::size_t bin = first; bin <= last; ++bin)
        count += quotients.bins[bin];
    return count;
}

}  // namespace

svg_out& svg_out::operator<<(std::string_view text)
{
    text_ += text;
    if (text_.size() >= piece_size)
        flush();
    return *this;
}

svg_out& svg_out::operator<<(double coordinate)
{
    char digits[32];
    // No NaN reaches here; were one to, it would be drawn at 0 rather than spoil the attribute.
    const double value =
        std::isnan(coordinate) ? 0 : std::clamp(coordinate, -farthest_coordinate, farthest_coordinate);
    char* end = std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, 2).ptr;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    return *this << (text == "-0" ? "0" : text);
}

void svg_out::flush()
{
    put(out_, text_);
    text_.clear();
}

axis_map x_map(const panel& where, const axis_ticks& ticks)
{
    return {ticks, where.left + inset, where.right - inset};
}
axis_map y_map(const panel& where, const axis_ticks& ticks)
{
    return {ticks, where.bottom - inset, where.top + inset};
}

void write_text(svg_out& svg, double x, double y, std::string_view attributes, std::string_view text)
{
    svg << "<text x=\"" << x << "\" y=\"" << y << '"' << attributes << '>' << xml_escaped(text)
        << "</text>\n";
}

void write_frame(svg_out& svg, const panel& where)
{
    svg << "<rect fill=\"none\" stroke=\"#444\" x=\"" << where.left << "\" y=\"" << where.top
        << "\" width=\"" << where.right - where.left << "\" height=\"" << where.bottom - where.top
        << "\"/>\n";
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
    for (int i = 0; i < y.ticks.count; ++i)
        write_text(svg, where.left - tick_length - 2, up.at(y.ticks.at(i)), y_class,
                   tick_text(y.ticks, i));
    write_text(svg, (where.left + where.right) / 2, where.bottom + name_room,
               " text-anchor=\"middle\" font-size=\"14\"", x.name);
    const double middle = (where.top + where.bottom) / 2;
    svg << "<text transform=\"translate(" << y_name_x << ' ' << middle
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
    const double range = nice_number(high - low, false);
    const double step = std::max(nice_number(range / (ticks - 1), true), least_step);
    // A tick a hair beyond the data is taken as on it: the step's rounding leaves such hairs.
    const double first = std::floor(low / step + hair);
    const double last = std::ceil(high / step - hair);
    // Some dozen ticks at the most: the step is nearly range / ticks, or least_step above it.
    return {first, static_cast<int>(std::min(last - first, 1000.0)) + 1, step};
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

std::string xml_escaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

void write_histogram(svg_out& svg, const panel& where, const quotient_histogram& quotients,
                     const picture_words& words)
{
    write_text(svg, where.left, where.top - title_rise, " font-size=\"15\" font-weight=\"bold\"",
               words.histogram);
    const bool any = quotients.inside.low <= quotients.inside.high;
    const double lowest = any ? quotients.inside.low : 0, highest = any ? quotients.inside.high : 1;
    const std::size_t group =
        std::max(1.0, highest) - std::min(0.0, lowest) <= widest_fine_span ? fine_group : wide_group;
    const double half = static_cast<double>(group) / (2.0 * histogram_bins_per_unit);
    // From 0 to 1 at the least, and room for the outermost bars.
    const double low = std::min(0.0, lowest - half), high = std::max(1.0, highest + half);
    long long most = 1;
    for (std::size_t centre = 0; centre < histogram_bins + group / 2; centre += group)
        most = std::max(most, group_count(quotients, centre, group));
    const panel_axis x{nice_ticks(low, high, wanted_quotient_ticks, 1), words.quotient_axis,
                       "quotient-tick"};
    const panel_axis y{nice_ticks(0, static_cast<double>(most), 5, 1), words.drops_axis, "drops-tick"};
    write_axes(svg, where, x, y);
    const axis_map across = x_map(where, x.ticks), up = y_map(where, y.ticks);
    const double base = up.at(0);
    svg << "<path class=\"bins\" fill=\"#5b8bd0\" d=\"";
    for (std::size_t centre = 0; centre < histogram_bins + group / 2; centre += group) {
        const long long count = group_count(quotients, centre, group);
        if (count == 0)
            continue;
        const double middle = bin_centre(centre);
        svg << 'M' << across.at(middle - half) << ' ' << base << 'V' << up.at(static_cast<double>(count))
            << 'H' << across.at(middle + half) << 'V' << base << 'Z';
    }
    svg << "\"/>\n";
    write_text(svg, where.right, where.top - title_rise, " text-anchor=\"end\"",
               fill(words.bin_width, {shortest_text(static_cast<double>(group) / histogram_bins_per_unit)}));
    if (quotients.outside > 0)
        write_text(svg, where.left, where.bottom + outside_drop, "",
                   fill(words.outside, {std::to_string(histogram_low), std::to_string(histogram_high),
                                           std::to_string(quotients.outside)}));
}
