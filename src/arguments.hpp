#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "charsets.hpp"
#include "messages.hpp"

// Whether the command line asks for the table, a row a drop, in place of the dialogue: --csv,
// and nothing else beside it.
bool asks_for_table(std::span<const std::string_view> arguments);

// Answers any other command line that has arguments: --help (and, with `slash_help`, /? as on Windows)
// writes `usage`, --version the version, and anything else is a usage error, reported in the
// words of `said` with the argument shown in `shown_in`. Standard input is never read. Returns
// the exit status: 0, 1 when `out` could not be written, 2 for a usage error.
int answer_arguments(std::span<const std::string_view> arguments, bool slash_help,
                     std::ostream& out, std::ostream& err, const messages& said,
                     std::string_view usage, charset shown_in);
