#include <algorithm>
#include <charconv>
#include <iterator>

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
    const double value = std::clamp(coordinate, -farthest_coordinate, farthest_coordinate);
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

