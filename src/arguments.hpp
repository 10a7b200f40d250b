#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "charsets.hpp"
#include "messages.hpp"

// Whether the command line asks for the table, a row a drop, in place of the dialogue: --csv,
// and nothing else beside it.
bool asks_for_table(std::span<const std::string_view> arguments);

// A command line with arguments other than --csv alone, and how to answer it.
struct command_line {
    std::span<const std::string_view> arguments;
    bool slash_help;         // /? asks for help too, as on Windows
    std::string_view usage;  // what --help writes
    charset shown_in;        // the character set that an argument in a message is shown in
};

// Answers `given`: --help writes the usage, --version the version, and anything else is a usage
// error, reported in the words of `said`. Standard input is never read. Returns the exit status:
// 0, 1 when `out` could not be written, 2 for a usage error.
int answer_arguments(const command_line& given, std::ostream& out, std::ostream& err,
                     const messages& said);
