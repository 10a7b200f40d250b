#pragma once

#include <iosfwd>
#include <string_view>

#include "charge.hpp"
#include "labels.hpp"

// A drop's results as the dialogue writes them, after their labels, a line each.
void write_result(std::ostream& out, const labels& texts, const charge_result& result);

inline constexpr std::string_view table_header = "line,voltage,time,electric_charge,number,electron\n";

// A reading for a table's row: its value and the text it was read from.
struct table_reading {
    double value;
    std::string_view typed;
};

// A drop's row of the table: the line of its voltage, its readings as read and its results as
// the dialogue writes them, but for a not-a-number's sign, which a spreadsheet would not read.
void write_row(std::ostream& out, long long line, table_reading voltage, table_reading time,
               const charge_result& result);
