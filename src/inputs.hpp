#pragma once

#include <iosfwd>
#include <string_view>

#include "arguments.hpp"
#include "drops.hpp"

// The standard streams, and how messages show what they name.
struct answering {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    const messages& said;
    charset shown_in;  // that messages, and the names in them, are shown in
};

// Reads what `given` names: standard input alone, with `where`, or each file in turn, in order,
// as if it were given alone: its own encoding, its own line numbers and no drop running on into
// the next. - is standard input, read with `where`. A file that cannot be read is reported with
// the system's reason, and the others are still read. Each drop goes to `sink`, which is told
// where each input begins and ends. A write error stops the reading and is said at the end.
// Returns the exit status: 0 when every input gave 0, 2 where the sink refuses the output, else 1.
int read_inputs(const command& given, const answering& with, const reading_setting& where,
                output_sink& sink);

// Shows `prompt` on `out` and waits until a line end is typed on `typed`, after its end too (see
// forget_standard_input_end). Waits for nothing where the prompt could not be shown, nor once
// `typed` ends or fails again.
void wait_for_enter(std::streambuf& typed, std::ostream& out, std::string_view prompt);
