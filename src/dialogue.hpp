#pragma once

#include <iosfwd>
#include <string>

#include "charsets.hpp"
#include "labels.hpp"
#include "messages.hpp"

// Where the dialogue meets the person using it.
struct console {
    bool terminal;          // `out` is shown on a terminal
    bool echoed;            // the input is typed at that terminal, which echoes it
    charset shown_in;       // the character set that `err` is read in, and words are shown in
    bool numbered = false;  // the input is not typed but read from a file or pipe, by lines
    const bool* marked = nullptr;  // set when the input proved to be Unicode: its words are UTF-8
    bool ctrl_z_ends = false;  // typed input ends with Ctrl-Z, then Enter, as at a Windows console
};

// Asks for drop after drop on `in` and answers on `out` until the input ends. Bad input is
// reported on `err`, in the words of `said`, and asked for again. Returns the exit status: 0 when
// every word was a reading, nothing was reported and the input ended between drops; else 1.
//
// A stream buffer that has failed says so as the standard ones do not: its pubsync() returns -1
// and sets errno to the system's reason. For input that is checked once reading has stopped.
int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, const labels& texts,
                 const console& where, const messages& said);

// Writes the message `text` on `err` as the program's: after its name, on a line of its own.
// False if `err` could not be written.
bool say(std::ostream& err, const messages& said, std::string_view text);

// Says on `err` that `out`, whose buffer has failed, could not be written, with the reason.
void say_write_error(std::ostream& out, std::ostream& err, const messages& said);
