#pragma once

#include <iosfwd>
#include <string_view>

#include "charsets.hpp"
#include "input_text.hpp"
#include "messages.hpp"
#include "sinks.hpp"

// The reading core: one input read drop by drop, each drop handed to the sink.

// Where the reading meets the person using it.
enum class output_to { file, terminal };  // a file or a pipe, or a terminal shown to a person
enum class input_from { terminal, file }; // typed at a terminal, or read from a file or a pipe

struct reading_setting {
    output_to out = output_to::file;
    input_from in = input_from::terminal;
    charset shown_in = charset::utf8;    // the character set that `err` is read in, and words are shown in
    const input_text* input = nullptr;  // what the input's decoder found its words to be
    std::string_view file_name = {};    // one of a class's files, as messages show it; empty for standard input alone
};

// Asks for drop after drop on `in`, with the sink's prompts, and hands each to `sink`, until the
// input ends. Bad input is reported on `err`, in the words of `said`, and asked for again.
// Returns the drops and messages, and the exit status: 0 when every word was a reading, nothing was reported and the input
// ended between drops; else 1. A stream buffer that has failed says so as the standard ones do
// not (see failed()); for input that is checked once reading has stopped. A write error is left
// for finish_output to say.
input_report read_drops(std::istream& in, std::ostream& out, std::ostream& err, const reading_setting& where,
               const messages& said, output_sink& sink);
