#include <array>
#include <string>

#include "labels.hpp"
#include "output.hpp"
#include "platform.hpp"
#include "shown_word.hpp"
#include "sinks.hpp"
#include "table.hpp"

// The class's table: a row an input with its summary, for a teacher's spreadsheet, then a row for
// all of them, whose empty file cell no file's name can be.

namespace {

// The columns, named as the summary's fields are.
enum class column {
    file, files, drops, left_out, messages, mean_electron, standard_deviation, standard_error,
    fitted_electron, relative_error, count
};
constexpr std::array<std::string_view, static_cast<std::size_t>(column::count)> column_names{
    "file", "files", "drops", "left_out", "messages", "mean_electron", "standard_deviation",
    "standard_error", "fitted_electron", "relative_error"};

// Each column's name is the English name of one of the summary's fields, as in 油滴数drops=.
constexpr bool named_as_the_summary()
{
    for (const std::string_view name : column_names) {
        bool found = false;
        for (const auto field : summary_fields) {
            const std::string_view label = utf8_labels.summary.*field;
            found |= label.size() > name.size() + 1 && label.ends_with('=') && label.substr(0, label.size() - 1).ends_with(name) &&
                     static_cast<unsigned char>(label[label.size() - 2 - name.size()]) >= 0x80;
        }
        if (!found)
            return false;
    }
    return true;
}
static_assert(named_as_the_summary(), "the class's table names its columns as the summary its fields");

// One writer for a file's row and the total's: a figure that the summary leaves out is an empty
// cell, as a spreadsheet reads none.
void put_row(std::ostream& out, std::string_view file, long long files, const drop_tally& tally)
{
    const drop_summary s = summarize(tally);
    std::string row;
    for (std::size_t i = 0; i < column_names.size(); ++i) {
        if (i > 0)
            row += ',';
        const auto figure = [&](bool shown, double value) {
            if (shown)
                row += result_text(value);
        };
        switch (static_cast<column>(i)) {
        case column::file: row += file; break;
        case column::files: row += std::to_string(files); break;
        case column::drops: row += std::to_string(s.drops); break;
        case column::left_out: row += std::to_string(s.left_out); break;
        case column::messages: row += std::to_string(s.messages); break;
        case column::mean_electron: figure(s.has_mean, s.mean_electron); break;
        case column::standard_deviation: figure(s.has_spread, s.standard_deviation); break;
        case column::standard_error: figure(s.has_spread, s.standard_error); break;
        case column::fitted_electron: figure(s.has_mean, s.fitted_electron); break;
        case column::relative_error:  // in percent, without its %, which a spreadsheet reads as text
            if (s.has_mean)
                row += result_text(s.relative_error, 3);
            break;
        case column::count: break;
        }
    }
    put(out, row + '\n');
}

}  // namespace

bool class_table_sink::begin(bool, std::ostream&)
{
    std::string header;
    for (const std::string_view name : column_names)
        header.append(header.empty() ? "" : ",").append(name);
    put(to_.out, header + '\n');
    return true;
}

void class_table_sink::input_read(const input_name& name, const input_report& report)
{
    input_.messages = report.messages;
    all_ += input_;
    // In the character set that a spreadsheet opens a CSV file in, as the drops' table names it.
    put_row(to_.out, table_cell(shown_name(name.given, name.typed_in, charset_of(text_file_codeset()))), 1, input_);
}

void class_table_sink::all_read(long long inputs)
{
    put_row(to_.out, {}, inputs, all_);
}
