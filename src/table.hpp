#pragma once

#include <string>
#include <string_view>

// The table's pieces, which its sink writes and its tests check.

// The table's first line: its columns' names, with `file` first for a class's files.
std::string table_header(bool file_column);

// A file's name as a cell of the table: quoted where it holds a comma, a quote or a line end, and
// kept from being read as a formula.
std::string table_cell(std::string_view name);

// The shortest text that reads back as `value`, as to_chars writes it, from `out` and before
// `end`; returns its end. `typed` is the whole text it was read from, or empty, which for a
// plain decimal saves the search for the digits.
char* shortest_text(double value, std::string_view typed, char* out, char* end);
