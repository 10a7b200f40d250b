#pragma once

#include <string>
#include <string_view>

#include "charsets.hpp"

enum class language { english, chinese };

// What the program says besides its prompts and results: its messages and its usage, in English,
// the source language, or translated. A text's "{}" stands for the value put into it.
struct messages {
    language in;                      // what they are written in
    std::string program;              // before every message
    std::string at_line;              // the line number of the word a message is about
    std::string not_a_number;         // the word
    std::string split_drop;           // the line of the drop's voltage, when its time is on another
    std::string end_hint;             // at a terminal
    std::string end_hint_console;     // at a Windows console
    std::string full_width_hint;
    std::string unit_hint;
    std::string comma_hint;
    std::string lost_drop;
    std::string read_error;
    std::string write_error;
    std::string reason;               // the system's reason for an error
    std::string unexpected_argument;  // the argument
    std::string try_help;
    std::string usage;
};


// The messages in `lang`, encoded in `set`: Chinese in UTF-8, or in a set of the GB family by the
// system's converter, and in English where that fails.
messages messages_in(language lang, charset set);

// `text` with every "{}" replaced by `value`.
std::string fill(std::string_view text, std::string_view value);

// The language of the messages, as gettext chooses it: `locale` is the first of LC_ALL,
// LC_MESSAGES and LANG that is set; in any locale but C and POSIX, a `language_list` (GNU's
// LANGUAGE) goes first. Where that names no language with a translation, English.
language language_of(std::string_view language_list, std::string_view locale);

// `lang`, or English where `set` cannot show it.
language readable(language lang, charset set);
