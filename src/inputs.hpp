#pragma once

#include <iosfwd>
#include <string_view>

#include "arguments.hpp"
#include "dialogue.hpp"

// The standard streams and the texts that the dialogue answers in.
struct answering {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    const labels& texts;
    const messages& said;
    charset shown_in;  // that messages, and the names in them, are shown in
    charset written_in = charset::utf8;  // that `out` is read in: the names that head summaries
    bool summary = false;  // the experiment's result after the drops, as a terminal gets it anyway
    language picture_in = language::english;  // the picture's words
};

// Reads what `given` names: standard input alone, with `where`, or each file in turn, in order,
// as if it were given alone: its own encoding, its own line numbers and no drop running on into
// the next. - is standard input, read with `where`. A file that cannot be read is reported with
// the system's reason, and the others are still read. With files, messages name them and the
// table has a column of them. With `summary`, and in the dialogue at a terminal, each file's
// drops are summed up after them, headed by its name, and all the files' after the last. A
// picture (answer_as::picture) is written at the end, and not to a terminal. Returns the exit
// status: 0 when every input gave 0, 2 for a picture to a terminal, else 1.
int read_inputs(const command& given, const answering& with, const dialogue_setting& setting);

// Shows `prompt` on `out` and waits until a line end is typed on `typed`, after its end too (see
// forget_standard_input_end). Waits for nothing where the prompt could not be shown, nor once
// `typed` ends or fails again.
void wait_for_enter(std::streambuf& typed, std::ostream& out, std::string_view prompt);
