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
