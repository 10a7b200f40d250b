#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "charge.hpp"
#include "labels.hpp"

// Writes `text` straight into the stream's buffer, unless the stream has failed; a short write
// fails it, as ostream::write would.
void put(std::ostream& out, std::string_view text);

// A drop's results as the dialogue writes them, after their labels, a line each.
void write_result(std::ostream& out, const labels& texts, const charge_result& result);

// The table's first line: its columns' names.
std::string table_header();

// A reading for a table's row: its value and the text it was read from.
struct table_reading {
    double value;
    std::string_view typed;
};

// A drop's row of the table: the line of its voltage, its readings as read and its results as
// the dialogue writes them, but for a not-a-number's sign, which a spreadsheet would not read.
void write_row(std::ostream& out, long long line, table_reading voltage, table_reading time,
               const charge_result& result);

// The shortest text that reads back as `value`, as to_chars writes it, at `out`, which has room
// for 32 bytes; returns its end. `typed` is the text it was read from, which for a plain decimal
// saves the search for the digits.
char* shortest_text(double value, std::string_view typed, char* out);
