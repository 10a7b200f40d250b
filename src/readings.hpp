#pragma once

#include <cstddef>
#include <optional>

#include "input_text.hpp"
#include "words.hpp"

// The drop's rules: a reading is a whole word that is one number; from a file a line holds one
// drop at most, and a line of words before the first reading may be a heading.

// Why the reading asked for is not there: a word that is no number, or, from a file, a line that
// holds more readings than a drop has.
struct refusal {
    std::optional<typed_word> word;  // the word that is no number; none for a crowded line
    long long line = 0;         // the line refused
    std::size_t readings = 0;   // on a crowded line
    bool drop_number = false;   // its first reading, a whole number below the next, may count drops
    bool takes_drop = false;    // the line holds the drop's voltage too: the drop starts again
};

enum class outcome { reading, ended, refused };

struct drop_rules {
    word_reader& words;
    bool by_lines;   // read from a file or a pipe, not typed
    const input_text* input;       // the input's decoder, which learns what its words are as it reads
    long long last_time_line = 0;  // of the last drop read

    bool utf8_only() const { return input != nullptr && input->words_are_utf8(); }
};

// The next reading, passing over a heading; else why there is none, or the end.
outcome read_voltage(drop_rules& r, piece& voltage, refusal& why);
// The time of `voltage`; from a file, the rest of its line is read too.
outcome read_time(drop_rules& r, const piece& voltage, piece& time, refusal& why);
// Drops the rest of a refused line. False if the input or the output failed meanwhile.
bool drop_line(drop_rules& r);
// Takes the drop whose readings were read; whether they may be two drops' readings: from a file,
// a drop on two lines, one of which holds another reading.
bool take_drop(drop_rules& r, const piece& voltage, const piece& time);
