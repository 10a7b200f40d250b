#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "charsets.hpp"
#include "typed_word.hpp"
#include "language.hpp"

// What the program says besides its prompts and results: its messages and its usage, as texts of
// one kind, string_view in the tables, string once encoded. A text's "{}" stands for the value
// put into it.
template <class text>
struct message_texts {
    text program;              // before every message
    text at_line;              // the line number of the word a message is about
    text not_a_number;         // the word
    text crowded_line;         // how many readings a line of a file holds, beyond a drop's two
    text lone_reading;         // a line with one reading, in a file that holds a drop a line
    text two_readings;         // how many, on a line of a file that holds a reading a line
    text voltage_lost;         // after two_readings: the line of the voltage lost with it
    text cell_count;           // under a column heading: the line's cells, the heading's
    text empty_cell;           // under a column heading
    text remark_cell;          // the word in a passed-over column
    text wrong_unit;           // the heading's column
    text time_first;           // the heading's word that names no column
    text labels_mixed;         // the second reading
    text drop_number_hint;     // after crowded_line
    text heading_hint;         // after crowded_line
    text swapped_hint;
    text remark_hint;
    text labels_hint;
    text end_hint;             // at a terminal
    text end_hint_console;     // at a Windows console
    text full_width_hint;
    text unit_hint;
    text comma_hint;
    text points_hint;
    text lost_drop;            // after the line of the drop's voltage
    text impossible_drop;      // after a drop's results: why they cannot be a drop's
    text no_fall_time;         // why, in impossible_drop
    text no_voltage;
    text reading_not_a_number;
    text below_one_charge;
    text beyond_count;
    text no_row;               // after impossible_drop, in the table
    text no_drop_in_file;      // the file
    text read_error;
    text file_read_error;      // the file
    text input_is_output;      // a file's reason, after its name
    text write_error;
    text reason;               // the system's reason for an error
    text unknown_option;       // the option
    text options_conflict;
    text picture_to_terminal;
    text close_window;         // at a Windows console that the program owns
    text try_help;
    text usage;
};

// Every text of message_texts, for what goes through them all; the compiler checks that none is
// left out.
template <class text>
inline constexpr text message_texts<text>::*message_fields[] = {
    &message_texts<text>::program,          &message_texts<text>::at_line,
    &message_texts<text>::not_a_number,     &message_texts<text>::crowded_line,
    &message_texts<text>::lone_reading,     &message_texts<text>::two_readings,
    &message_texts<text>::voltage_lost,     &message_texts<text>::cell_count,
    &message_texts<text>::empty_cell,       &message_texts<text>::remark_cell,
    &message_texts<text>::wrong_unit,       &message_texts<text>::heading_hint,
    &message_texts<text>::time_first,       &message_texts<text>::labels_mixed,
    &message_texts<text>::swapped_hint,     &message_texts<text>::remark_hint,
    &message_texts<text>::labels_hint,
    &message_texts<text>::drop_number_hint, &message_texts<text>::points_hint,
    &message_texts<text>::end_hint,         &message_texts<text>::end_hint_console,
    &message_texts<text>::full_width_hint,  &message_texts<text>::unit_hint,
    &message_texts<text>::comma_hint,       &message_texts<text>::lost_drop,
    &message_texts<text>::impossible_drop,  &message_texts<text>::no_fall_time,
    &message_texts<text>::no_voltage,       &message_texts<text>::reading_not_a_number,
    &message_texts<text>::below_one_charge, &message_texts<text>::beyond_count,
    &message_texts<text>::no_row,           &message_texts<text>::no_drop_in_file,
    &message_texts<text>::read_error,       &message_texts<text>::write_error,
    &message_texts<text>::reason,           &message_texts<text>::unknown_option,
    &message_texts<text>::file_read_error,  &message_texts<text>::input_is_output,
    &message_texts<text>::options_conflict,
    &message_texts<text>::picture_to_terminal, &message_texts<text>::close_window,
    &message_texts<text>::try_help,         &message_texts<text>::usage,
};
template <class text>
constexpr bool each_once()
{
    const auto& fields = message_fields<text>;
    for (std::size_t i = 0; i < std::size(fields); ++i)
        for (std::size_t j = i + 1; j < std::size(fields); ++j)
            if (fields[i] == fields[j])
                return false;
    return true;
}
static_assert(sizeof(message_texts<std::string_view>) ==
                      std::size(message_fields<std::string_view>) * sizeof(std::string_view) &&
                  each_once<std::string_view>() && each_once<std::string>(),
              "message_fields must list every text once");

// The messages, encoded for where they are read.
struct messages : message_texts<std::string> {
    language in;  // what they are written in
    std::array<std::string, hint_count> hints;  // the text of each hint, empty for none
};

// The messages in `lang`, encoded in `set`: Chinese in UTF-8, or in a set of the GB family by the
// system's converter, and in English where that fails. The hint for the end of input names the
// keys of a Windows console where `ctrl_z_ends`, else Ctrl-D.
messages messages_in(language lang, charset set, bool ctrl_z_ends = false);

// Writes the message `text` on `err` as the program's: after its name, on a line of its own.
// False if `err` could not be written.
bool say(std::ostream& err, const messages& said, std::string_view text);

// Says on `err` that `out`, whose buffer has failed, could not be written, with the reason.
void say_write_error(std::ostream& out, std::ostream& err, const messages& said);

// Whether `buffer` has failed, and with it the system's reason, as coreutils writes it: after a
// separator, or nothing when the buffer gives none. A stream buffer that has failed says so as the
// standard ones do not: its pubsync() returns -1 and sets errno to the system's reason.
bool failed(std::streambuf& buffer, const messages& said, std::string& reason);
