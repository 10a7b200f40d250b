#include <string>
#include <vector>

#include "output.hpp"
#include "picture_svg.hpp"
#include "sinks.hpp"

// The picture's texts made of its words: a point's title, the summary and the line that names
// the input.

namespace {

// A name standing for standard input, as the sink keeps it.
constexpr std::string_view standard_input_name = "-";

// `name`, shown safely, cut to its last `most` characters after "…" where it is longer: its
// end names the file. An escape \xHH is one character, so that none is cut in two.
std::string cut_name(std::string_view name, std::size_t most)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < name.size();) {
        starts.push_back(at);
        if (name.substr(at, 2) == "\\x" && at + 4 <= name.size()) {
            at += 4;
            continue;
        }
        for (++at; at < name.size() && (static_cast<unsigned char>(name[at]) & 0xc0) == 0x80; ++at) {
        }
    }
    if (starts.size() <= most)
        return std::string(name);
    return "…" + std::string(name.substr(starts[starts.size() - (most - 1)]));
}

std::string input_named(std::string_view name, const picture_words& words)
{
    return name == standard_input_name ? std::string(words.standard_input) : std::string(name);
}

}  // namespace

std::string point_title(const picture_point& point, const std::vector<std::string>& files,
                        const picture_words& words)
{
    const std::string_view name = point.file < files.size() ? std::string_view(files[point.file])
                                                            : standard_input_name;
    std::string title = fill(words.place, {input_named(name, words), std::to_string(point.line)});
    title.append("\n").append(fill(words.voltage, {shortest_text(point.voltage)}));
    title.append("\n").append(fill(words.time, {shortest_text(point.time)}));
    title.append("\n").append(fill(words.electric_charge, {result_text(point.result.electric_charge)}));
    title.append("\n").append(fill(words.number, {std::to_string(point.result.number)}));
    title.append("\n").append(fill(words.electron, {result_text(point.result.electron)}));
    if (point.drops > 1)
        title.append("\n").append(fill(words.more_drops, {std::to_string(point.drops)}));
    return title;
}

std::string picture_summary(const drop_summary& summary, const picture_words& words)
{
    // The picture names its inputs under its title, not in its summary.
    const summary_labels labels{
        .file = {},
        .files = {},
        .drops = words.drops,
        .left_out = words.left_out,
        .messages = words.messages,
        .mean_electron = words.mean_electron,
        .standard_deviation = words.standard_deviation,
        .standard_error = words.standard_error,
        .fitted_electron = words.fitted_electron,
        .relative_error = words.relative_error,
    };
    return summary_text(labels, summary);
}

std::string source_line(const picture_source& source, const picture_words& words)
{
    if (source.inputs != 1)
        return fill(words.source_files, {std::to_string(source.inputs)});
    return fill(words.source_file, {cut_name(input_named(source.name, words), longest_shown_name)});
}
