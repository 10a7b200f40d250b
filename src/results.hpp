#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "charge.hpp"
#include "labels.hpp"
#include "summary.hpp"

// Writes `text` straight into the stream's buffer, unless the stream has failed; a short write
// fails it, as ostream::write would.
void put(std::ostream& out, std::string_view text);

// A drop's results as the dialogue writes them, after their labels, a line each.
void write_result(std::ostream& out, const labels& texts, const charge_result& result);

// The table's first line: its columns' names, with `file` first for a class's files.
std::string table_header(bool file_column);

// A reading for a table's row: its value and the text it was read from.
struct table_reading {
    double value;
    std::string_view typed;
};

// A drop's row of the table: its file's cell unless that is empty, the line of its voltage, its
// readings as read and its results as the dialogue writes them, but for a not-a-number's sign,
// which a spreadsheet would not read.
void write_row(std::ostream& out, std::string_view file_cell, long long line, table_reading voltage,
               table_reading time, const charge_result& result);

// A file's name as a cell of the table: quoted where it holds a comma, a quote or a line end, and
// kept from being read as a formula.
std::string table_cell(std::string_view name);

// The shortest text that reads back as `value`, as to_chars writes it, at `out`, which has room
// for 32 bytes; returns its end. `typed` is the text it was read from, which for a plain decimal
// saves the search for the digits.
char* shortest_text(double value, std::string_view typed, char* out);

// The stream's default precision for a double, in its %g style, in which results are written.
inline constexpr int result_digits = 6;

// `value` as the dialogue writes a result, or with `digits` significant digits.
std::string result_text(double value, int digits = result_digits);

// The shortest text that reads back as `value`.
std::string shortest_text(double value);

// The experiment's result, a field a line after its label, values to six significant digits as
// the results have them and the relative error to three, in percent. Only the counts where no
// drop was counted, and the spread only from two drops on.
std::string summary_text(const summary_labels& words, const drop_summary& summary);
