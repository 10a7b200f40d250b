#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "charsets.hpp"
#include "input_text.hpp"
#include "labels.hpp"
#include "messages.hpp"

// Where the dialogue meets the person using it.
enum class output_to { file, terminal };  // a file or a pipe, or a terminal shown to a person
enum class input_from { terminal, file }; // typed at a terminal, or read from a file or a pipe
enum class answer_as { dialogue, table, picture };  // prompts and labels, a table a row a drop, or
                                                    // nothing until the end: a picture of them all
class drop_picture;
struct drop_tally;

struct dialogue_setting {
    output_to out = output_to::file;
    input_from in = input_from::terminal;
    charset shown_in = charset::utf8;    // the character set that `err` is read in, and words are shown in
    answer_as form = answer_as::dialogue;
    const input_text* input = nullptr;  // what the input's decoder found its words to be
    // One of a class's files: its name as messages show it, and its cell in the table's first
    // column. Both empty for standard input read alone.
    std::string_view file_name = {}, file_cell = {};
    bool header = true;  // the table begins with its header
    // Where the drops answered are counted, for the summary, and kept, for the picture; or not.
    drop_tally* tally = nullptr;
    drop_picture* picture = nullptr;
};

// Asks for drop after drop on `in` and answers on `out` until the input ends. Bad input is
// reported on `err`, in the words of `said`, and asked for again. Returns the exit status: 0 when
// every word was a reading, nothing was reported and the input ended between drops; else 1.
// A stream buffer that has failed says so as the standard ones do not (see failed()); for input
// that is checked once reading has stopped.
int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, const labels& texts,
                 const dialogue_setting& where, const messages& said);
