#pragma once

#include <iosfwd>
#include <string>

#include "charsets.hpp"
#include "input_text.hpp"
#include "labels.hpp"
#include "messages.hpp"

// Where the dialogue meets the person using it.
struct dialogue_setting {
    bool terminal;          // `out` is shown on a terminal
    bool echoed;            // the input is typed at that terminal, which echoes it
    charset shown_in;       // the character set that `err` is read in, and words are shown in
    bool numbered = false;  // the input is not typed but read from a file or pipe, by lines
    const input_text* input = nullptr;  // what the input's decoder found its words to be
    bool table = false;  // a table for a spreadsheet, a row a drop, in place of prompts and labels
};

// Asks for drop after drop on `in` and answers on `out` until the input ends. Bad input is
// reported on `err`, in the words of `said`, and asked for again. Returns the exit status: 0 when
// every word was a reading, nothing was reported and the input ended between drops; else 1.
// A stream buffer that has failed says so as the standard ones do not (see failed()); for input
// that is checked once reading has stopped.
int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, const labels& texts,
                 const dialogue_setting& where, const messages& said);
