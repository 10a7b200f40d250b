#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "labels.hpp"
#include "picture_svg.hpp"
#include "output.hpp"
#include "shown_word.hpp"
#include "sinks.hpp"

namespace {

// The layout, in the viewBox's units.
constexpr double picture_width = 960, picture_height = 760;
constexpr panel scatter{92, 64, 600, 400};
constexpr panel histogram{92, 505, 920, 680};
constexpr double column = 640;           // the legend's and the summary's left
constexpr double legend_top = 84, summary_top = 196, line_height = 20;
constexpr double point_radius = 3;
constexpr int accepted_digits = 10;      // the exact e's

constexpr std::string_view font_families =
    "'Microsoft YaHei', 'PingFang SC', 'Noto Sans CJK SC', 'Source Han Sans SC', "
    "'WenQuanYi Micro Hei', SimHei, sans-serif";
constexpr std::string_view point_colour = "#1f5fbf", fitted_colour = "#d62728",
                           accepted_colour = "#2a9d3a", accepted_dashes = "7 4";

// Ticks for the values in `range` and for 0.
axis_ticks ticks_for(const value_range& range, double least_step)
{
    const double low = std::min(0.0, range.low), high = std::max(0.0, range.high);
    return nice_ticks(low, high > low ? high : low + 1, wanted_ticks, least_step);
}

// What a browser shows over a point: its drop's file, line, readings and results, and how many
// drops it stands for.
std::string point_title(const picture_point& point, const std::vector<std::string>& files,
                        const picture_words& words)
{
    const std::string_view name = point.file < files.size() ? std::string_view(files[point.file]) : "-";
    std::string title = fill(words.place, {name == "-" ? words.standard_input : name,
                                              std::to_string(point.line)});
    const labels& l = utf8_labels;
    title.append("\n").append(l.voltage).append(shortest_text(point.voltage));
    title.append("\n").append(l.time).append(shortest_text(point.time));
    title.append("\n").append(l.electric_charge).append(result_text(point.result.electric_charge));
    title.append("\n").append(l.number).append(std::to_string(point.result.number));
    title.append("\n").append(l.electron).append(result_text(point.result.electron));
    if (point.drops > 1)
        title.append("\n").append(fill(words.more_drops, {std::to_string(point.drops)}));
    return title;
}

// The points that fall on one pixel drawn once, for all their drops; in the order of their drops.
std::vector<picture_point> drawn_points(const drop_picture& drops, const axis_map& across,
                                        const axis_map& up)
{
    std::vector<picture_point> points = drops.points();
    const auto at = [](double coordinate) {
        return static_cast<std::uint64_t>(std::lround(std::clamp(coordinate, 0.0, 4095.0)));
    };
    // Each point's pixel, worked out once, above its place: sorted, the points of a pixel stand
    // together, the first drop's first.
    std::vector<std::uint64_t> keys(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        keys[i] = (at(across.at(points[i].result.number)) << 12 | at(up.at(points[i].charge))) << 32 | i;
    std::sort(keys.begin(), keys.end());
    for (std::size_t k = 1, first = 0; k < keys.size(); ++k) {
        if (keys[k] >> 32 != keys[first] >> 32) {
            first = k;
            continue;
        }
        // The earlier drop speaks for both; the later is left out.
        points[keys[first] & 0xffffffff].drops += std::exchange(points[keys[k] & 0xffffffff].drops, 0);
    }
    std::erase_if(points, [](const picture_point& point) { return point.drops == 0; });
    return points;
}

// The part of the line q = slope·n in the panel, which holds the origin.
void write_line(svg_out& svg, double slope, const axis_map& across, const axis_map& up,
                std::string_view colour, std::string_view dashes)
{
    if (!std::isfinite(slope))
        return;
    double from = across.ticks.low(), to = across.ticks.high();
    if (slope != 0) {
        const double a = up.ticks.low() / slope, b = up.ticks.high() / slope;
        from = std::max(from, std::min(a, b));
        to = std::min(to, std::max(a, b));
    }
    svg << "<path fill=\"none\" stroke-width=\"1.5\" stroke=\"" << colour << '"';
    if (!dashes.empty())
        svg << " stroke-dasharray=\"" << dashes << '"';
    svg << " d=\"M" << across.at(from) << ' ' << up.at(slope * from) << 'L' << across.at(to) << ' '
        << up.at(slope * to) << "\"/>\n";
}

void write_legend(svg_out& svg, const picture_words& words)
{
    svg << "<circle fill=\"" << point_colour << "\" cx=\"" << column + 12 << "\" cy=\"" << legend_top - 4
        << "\" r=\"" << point_radius << "\"/>\n";
    write_text(svg, column + 32, legend_top, "", words.drop);
    const auto sample = [&](double y, std::string_view colour, std::string_view dashes) {
        svg << "<path stroke-width=\"1.5\" stroke=\"" << colour << "\" stroke-dasharray=\""
            << (dashes.empty() ? "none" : dashes) << "\" d=\"M" << column << ' ' << y - 4 << "h24\"/>\n";
    };
    sample(legend_top + line_height, fitted_colour, "");
    write_text(svg, column + 32, legend_top + line_height, "", words.fitted_line);
    sample(legend_top + 2 * line_height, accepted_colour, accepted_dashes);
    write_text(svg, column + 32, legend_top + 2 * line_height, "",
               fill(words.accepted_line, {result_text(accepted_electron * picture_charge_unit, accepted_digits)}));
}

// The summary's lines, and the points that stand for more than one drop.
void write_summary(svg_out& svg, const drop_summary& summary, long long merged, const picture_words& words)
{
    write_text(svg, column, summary_top - line_height, " font-weight=\"bold\"", words.result);
    const std::string text = summary_text(utf8_labels.summary, summary);
    double y = summary_top;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != text.npos; at = end + 1, y += line_height)
        write_text(svg, column, y, " class=\"summary\"", std::string_view(text).substr(at, end - at));
    if (merged > 0)
        write_text(svg, column, y + line_height / 2, "", fill(words.merged, {std::to_string(merged)}));
}

long long write_scatter(svg_out& svg, const drop_picture& drops, const drop_summary& summary,
                        const picture_words& words)
{
    const panel_axis x{ticks_for(drops.counts(), 1), words.count_axis, "count-tick"};
    const panel_axis y{ticks_for(drops.charges(), 0), words.charge_axis, "charge-tick"};
    write_axes(svg, scatter, x, y);
    const axis_map across = x_map(scatter, x.ticks), up = y_map(scatter, y.ticks);
    if (summary.has_mean)
        write_line(svg, summary.fitted_electron * picture_charge_unit, across, up, fitted_colour, "");
    write_line(svg, accepted_electron * picture_charge_unit, across, up, accepted_colour, accepted_dashes);
    long long merged = 0;
    svg << "<g class=\"drops\" fill=\"" << point_colour << "\">\n";
    for (const picture_point& point : drawn_points(drops, across, up)) {
        merged += point.drops > 1;
        svg << "<circle cx=\"" << across.at(point.result.number) << "\" cy=\"" << up.at(point.charge)
            << "\" r=\"" << point_radius << "\"><title>"
            << xml_escaped(point_title(point, drops.files(), words)) << "</title></circle>\n";
    }
    svg << "</g>\n";
    return merged;
}

}  // namespace

void write_picture(std::ostream& out, const drop_picture& drops, const drop_tally& total, language lang)
{
    const picture_words& words = picture_words_in(lang);
    const drop_summary summary = summarize(total);
    svg_out svg(out);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << picture_width
        << "\" height=\"" << picture_height << "\" viewBox=\"0 0 " << picture_width << ' '
        << picture_height << "\" xml:lang=\"" << words.xml_lang << "\" font-family=\"" << font_families
        << "\" font-size=\"13\" fill=\"#222\">\n"
        << "<rect width=\"" << picture_width << "\" height=\"" << picture_height << "\" fill=\"#fff\"/>\n";
    write_text(svg, picture_width / 2, 34, " text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\"",
               words.title);
    long long merged = 0;
    if (drops.cells() == 0) {
        write_frame(svg, scatter);
        write_text(svg, (scatter.left + scatter.right) / 2, (scatter.top + scatter.bottom) / 2,
                   " text-anchor=\"middle\" font-size=\"16\" class=\"no-drops\"", words.no_drops);
    } else {
        write_legend(svg, words);
        merged = write_scatter(svg, drops, summary, words);
        write_histogram(svg, histogram, drops.quotients(), words);
    }
    write_summary(svg, summary, merged, words);
    svg << "</svg>\n";
    svg.flush();
}

// The picture's sink: nothing until the end, then the picture of all the drops.

bool picture_sink::begin(bool, std::ostream& err)
{
    if (!to_.terminal)
        return true;
    // SVG's text would flood the screen and set nothing on it.
    say(err, to_.said, to_.said.picture_to_terminal);
    return false;
}

void picture_sink::begin_input(const input_name& name)
{
    picture_.start_file(name.alone ? std::string("-") : shown_name(name.given, name.typed_in, charset::utf8));
}

void picture_sink::drop(const drop_read& read, word_reader&)
{
    tally_.add(read.result);
    if (is_counted(read.result))
        picture_.add(read.voltage.line, read.voltage.value, read.time.value, read.result);
}

void picture_sink::all_read(long long)
{
    if (to_.out)
        write_picture(to_.out, picture_, tally_, to_.picture_in);
}
