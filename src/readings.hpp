#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "forms.hpp"
#include "input_text.hpp"
#include "words.hpp"

// The drop's rules: a reading is a whole word that is one number, or one with its label or unit
// (U=263, 105V); from a file each line is read whole, as its first line with readings or its
// column heading lays the file out.

// Why the reading asked for is not there.
struct refusal {
    enum class kind {
        word,          // a word that is no reading, with its hint
        crowded,       // more readings on a line than a drop has, and no heading to name them
        lone_reading,  // one reading on a line of a file that holds a drop a line
        two_readings,  // two on a line of a file that holds a reading a line
        cells,         // under a column heading, a line with too few cells or too many
        empty_cell,    // a reading's cell empty
        remark,        // a word in a passed-over column
        wrong_unit,    // a heading names a reading in another unit: no line below is read
        time_first,    // a heading names the time first, with a word that names no column: nor here
        labels,        // a line labels one reading and not the other, or names one twice
    };
    kind what = kind::word;
    std::optional<typed_word> word;  // the word refused, the remark, or the column's name
    long long line = 0;              // the line refused
    std::size_t count = 0;           // the readings or cells on it
    std::size_t named = 0;           // the cells that the heading names
    long long voltage_line = 0;      // of a voltage lost with the line; 0 for none
    hint suggested = hint::none;     // where the line's rules, not the word, suggest one
    bool drop_number = false;        // a crowded line's first reading, a whole number below the next
    bool takes_drop = false;         // a voltage read before is lost: the drop starts again
};

enum class outcome { voltage, drop, ended, refused };

// How a file holds its drops, as its first line with readings shows, or its column heading.
enum class layout { undecided, reading_a_line, drop_a_line };

// A column heading's columns, and the separator of its cells: none for blanks.
struct columns {
    static constexpr std::size_t room = 16;
    std::size_t count = 0;  // none: no column heading
    column_kind kinds[room] = {};
    std::size_t voltage = 0;
    std::size_t times = 0;  // of the time columns
    std::size_t needed = 0;  // the cells that a line must have, to the last reading's
    char separator = 0;
};

// What reading a word's next part came to: a part of the forms, a word that is none, or the end
// of the line or the input.
enum class took { part, none, end };

// A word's part, as forms read it, with the piece it came from.
struct part_read {
    piece p;
    word_part part;
    took kind = took::end;
};

// What was read ahead of the reading: a word after a reading that was not its unit, the words
// left of one that ideographic spaces split, and a line's words read to see whether it is a
// heading, to be read again where it is not; and the pieces of a reading's words after its first,
// and of a line's readings beyond a drop's.
struct read_ahead {
    static constexpr std::size_t queue_room = 8;
    static constexpr std::size_t line_room = columns::room;
    part_read held;
    piece split[queue_room];
    piece line_words[line_room];
    part_read scratch;
    piece extra;
    // A row's cells below a column heading, as read.
    piece cells[columns::room];
    word_part cell_parts[columns::room];
    took cell_kinds[columns::room] = {};
};

struct drop_rules {
    word_reader& words;
    bool by_lines;                 // read from a file or a pipe, not typed
    const input_text* input;       // the input's decoder, which learns what its words are as it reads
    enum layout layout = layout::undecided;
    struct columns columns = {};
    bool drop_taken = false;       // of this input: no column heading comes after it
    bool refuse_all = false;       // a heading named a reading in another unit
    // What was read ahead of the reading (see read_ahead), and how much of it is left.
    bool has_held = false;
    std::size_t split_count = 0, split_next = 0;
    std::size_t line_count = 0, line_next = 0;
    std::unique_ptr<read_ahead> ahead_ = {};  // made where first needed: most files never need it

    read_ahead& ahead()
    {
        if (!ahead_)
            ahead_ = std::make_unique<read_ahead>();
        return *ahead_;
    }
    bool utf8_only() const { return input != nullptr && input->words_are_utf8(); }
};

// The next drop's voltage; from a file that holds a drop a line, with its time: then the outcome
// is the drop. Else why there is none, or the end.
outcome read_voltage(drop_rules& r, piece& voltage, piece& time, refusal& why);
// The time of `voltage`.
outcome read_time(drop_rules& r, piece& voltage, piece& time, refusal& why);
// Drops the rest of a refused line. False if the input or the output failed meanwhile.
bool drop_line(drop_rules& r);
