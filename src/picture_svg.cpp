#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "picture_svg.hpp"
#include "output.hpp"
#include "shown_word.hpp"
#include "sinks.hpp"

namespace {

// A point's area is as many times a lone drop's as the drops it stands for, lone drops drawn
// point_radius wide, unless the point of the most would then be wider than largest_radius: then
// each drop past the first adds less, alike, and a lone drop stays as large, to be seen.
constexpr double point_radius = 3, largest_radius = 14;

// The layout, in the viewBox's units.
constexpr double picture_width = 960, picture_height = 760;
constexpr double title_y = 30, source_y = 52;
constexpr panel scatter{92, 70, 600, 400, largest_radius + 2};  // a point at an end tick stays inside
constexpr panel histogram{92, 505, 920, 680};
constexpr double column = 640;           // the legend's and the summary's left
constexpr double legend_top = 90, scale_top = 138, summary_top = 224, line_height = 20;
constexpr std::size_t scale_entries = 3; // the points of the scale
constexpr double digit_width = 7.5;      // of the scale's counts, in the fonts named
constexpr int accepted_digits = 10;      // the exact e's

constexpr std::string_view font_families =
    "'Microsoft YaHei', 'PingFang SC', 'Noto Sans CJK SC', 'Source Han Sans SC', "
    "'WenQuanYi Micro Hei', SimHei, sans-serif";
constexpr std::string_view point_colour = "#1f5fbf", fitted_colour = "#d62728",
                           accepted_colour = "#2a9d3a", accepted_dashes = "7 4";

// Ticks for the values in `range` and for 0.
axis_ticks ticks_for(const value_range& range, double least_step)
{
    // Both axes must hold 0, since write_line draws through the origin. Values from 3 to 7 give 0
    // to 7; values that are all 0 would give no width, so the range becomes 0 to 1.
    const double low = std::min(0.0, range.low), high = std::max(0.0, range.high);
    return nice_ticks(low, high > low ? high : low + 1, wanted_ticks, least_step);
}

// The points that fall on one pixel drawn once, for all their drops; those of the most drops
// first, so that none hides a smaller one, and else in the order of their drops.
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
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.drops > b.drops; });
    return points;
}

// The radius of a point of `drops`, where each drop past a lone one's adds `per_drop` to its
// squared radius.
double radius(long long drops, double per_drop)
{
    return std::sqrt(point_radius * point_radius + static_cast<double>(drops - 1) * per_drop);
}

// The part of the line q = slope·n in the panel, which holds the origin.
void write_line(svg_out& svg, double slope, const axis_map& across, const axis_map& up,
                std::string_view colour, std::string_view dashes)
{
    if (!std::isfinite(slope))
        return;
    double from = across.ticks.low(), to = across.ticks.high();
    // A level line has no crossing with the panel's top or bottom to divide for. Otherwise the n
    // at both are found and the range is cut to them; min and max are needed because a negative
    // slope swaps the two. With n from 0 to 10, q from 0 to 12 and slope 1.6, the line ends at n =
    // 7.5.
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

// The lines' samples, and the points' scale: points of the most drops that a point stands for,
// `most`, and of the powers of ten below it, drawn as the points are.
void write_legend(svg_out& svg, const picture_words& words, long long most, double per_drop)
{
    const auto sample = [&](double y, std::string_view colour, std::string_view dashes) {
        svg << "<path stroke-width=\"1.5\" stroke=\"" << colour << "\" stroke-dasharray=\""
            << (dashes.empty() ? "none" : dashes) << "\" d=\"M" << column << ' ' << y - 4 << "h24\"/>\n";
    };
    sample(legend_top, fitted_colour, "");
    write_text(svg, column + 32, legend_top, "", words.fitted_line);
    sample(legend_top + line_height, accepted_colour, accepted_dashes);
    write_text(svg, column + 32, legend_top + line_height, "",
               fill(words.accepted_line, {result_text(accepted_electron * picture_charge_unit, accepted_digits)}));
    write_text(svg, column, scale_top, "", words.scale);
    // 1, 10, 100... up to `most`, and `most` itself: the last scale_entries of them.
    std::vector<long long> counts{1};
    while (counts.back() <= most / 10)
        counts.push_back(counts.back() * 10);
    if (counts.back() != most)
        counts.push_back(most);
    const double middle = scale_top + 8 + largest_radius;
    double x = column;
    svg << "<g class=\"scale\" fill=\"" << point_colour << "\">\n";
    for (std::size_t i = counts.size() > scale_entries ? counts.size() - scale_entries : 0; i < counts.size(); ++i) {
        const double r = radius(counts[i], per_drop);
        const std::string count = std::to_string(counts[i]);
        svg << "<circle class=\"scale-point\" cx=\"" << x + r << "\" cy=\"" << middle << "\" r=\"" << r << "\"/>\n";
        write_text(svg, x + 2 * r + 4, middle + 4, " fill=\"#222\"", count);
        x += 2 * r + 4 + static_cast<double>(count.size()) * digit_width + 14;
    }
    svg << "</g>\n";
}

// The summary's lines, and the points that stand for more than one drop.
void write_summary(svg_out& svg, const drop_summary& summary, long long merged, const picture_words& words)
{
    write_text(svg, column, summary_top - line_height, " font-weight=\"bold\"", words.result);
    const std::string text = picture_summary(summary, words);
    double y = summary_top;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != text.npos; at = end + 1, y += line_height)
        write_text(svg, column, y, " class=\"summary\"", std::string_view(text).substr(at, end - at));
    if (merged > 0)
        write_text(svg, column, y + line_height / 2, "", fill(words.merged, {std::to_string(merged)}));
}

// The drops' panel and its legend; how many points stand for more than one drop.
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
    const std::vector<picture_point> points = drawn_points(drops, across, up);
    const long long most = points.empty() ? 1 : points.front().drops;
    const double per_drop =
        most > 1 ? std::min(point_radius * point_radius,
                            (largest_radius * largest_radius - point_radius * point_radius) / static_cast<double>(most - 1))
                 : point_radius * point_radius;
    long long merged = 0;
    svg << "<g class=\"drops\" fill=\"" << point_colour << "\">\n";
    for (const picture_point& point : points) {
        merged += point.drops > 1;
        svg << "<circle cx=\"" << across.at(point.result.number) << "\" cy=\"" << up.at(point.charge)
            << "\" r=\"" << radius(point.drops, per_drop) << "\"><title>"
            << xml_escaped(point_title(point, drops.files(), words)) << "</title></circle>\n";
    }
    svg << "</g>\n";
    write_legend(svg, words, most, per_drop);
    return merged;
}

}  // namespace

void write_picture(std::ostream& out, const drop_picture& drops, const drop_tally& total, language lang,
                   const picture_source& source)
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
    write_text(svg, picture_width / 2, title_y, " text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\"",
               words.title);
    write_text(svg, picture_width / 2, source_y, " text-anchor=\"middle\" class=\"source\"",
               source_line(source, words));
    long long merged = 0;
    if (drops.cells() == 0) {
        write_frame(svg, scatter);
        write_text(svg, (scatter.left + scatter.right) / 2, (scatter.top + scatter.bottom) / 2,
                   " text-anchor=\"middle\" font-size=\"16\" class=\"no-drops\"", words.no_drops);
    } else {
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

void picture_sink::input_read(const input_name&, const input_report& report)
{
    tally_.messages += report.messages;
    // The input's name as begin_input kept it: the picture names the one input read.
    source_.name = picture_.files().back();
}

void picture_sink::drop(const drop_read& read, word_reader&)
{
    tally_.add(read.result);
    if (is_counted(read.result))
        picture_.add(read.voltage.line, read.voltage.value, read.time.value, read.result);
}

void picture_sink::all_read(long long inputs)
{
    source_.inputs = inputs;
    if (to_.out)
        write_picture(to_.out, picture_, tally_, to_.picture_in, source_);
}
