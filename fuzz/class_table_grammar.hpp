#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "class_file_grammar.hpp"

// A table's columns, as its heading names them, shared by the heading and the rows below it.

enum class column { voltage, time, passed, own };

struct table {
    std::vector<column> columns;
    char separator = 0;      // none for blanks
    std::size_t needed = 0;  // the cells a row must have: to the last reading's
};

// A cell of a table split at `t.separator`: quoted where it must be or at random, blanks around
// it where `apart`, but none inside its quotes. In a table of blanks, what it holds.
std::string cell(choices& pick, const table& t, std::string_view content, bool apart = true);

// A column heading's line, its columns in any order; false where it names a reading in another
// unit, and its line is then refused.
bool heading(choices& pick, class_file& file, table& t);
// The program's own table's heading, as --csv writes it: with the file's column or without.
bool own_heading(choices& pick, class_file& file, table& t);
