#pragma once

#include <string>
#include <string_view>

#include "readings.hpp"

// The readings' own pieces, shared by the reading of a word and of a file's lines.

// A reading's label and unit, as its words gave them.
struct item {
    reading_name label = reading_name::none;
    unit_kind unit = unit_kind::none;
};

// The next part of a word, from what was read ahead or from the input: on `same_line`, none
// past the line's end; where `have`, the word is the one already read into `p`.
took next_part(drop_rules& r, piece& p, word_part& part, bool same_line, bool have = false);
// Reads one reading into `p`, with its label and unit glued to it or in the words around it, as
// U=263, U = 263, 105V, 334 V; where its words are no reading, `why` says so.
took read_item(drop_rules& r, piece& p, item& it, bool same_line, refusal& why, bool have = false);
// What is wrong with a reading of `it`, asked for as `asked`: a label or a unit of the other
// reading, or a scaled unit; none where nothing is.
hint unit_fault(const item& it, reading_name asked);
void refuse_word(refusal& why, const piece& p, hint suggested, bool takes_drop);
// The part of `p`'s word, which is no plain number, in `first`: false where it is none.
bool parts_of(drop_rules& r, piece& p, word_part& first);
// Splits `p`'s word at its ideographic spaces: `p` keeps the first word, the others go to `rest`,
// which has `room`; returns how many went there. Where the word is only spaces or a comment, `p`
// is left as the end of input; a comment takes the rest of its line.
std::size_t split_word(drop_rules& r, piece& p, piece* rest, std::size_t room);
// Whether the line ends here, with nothing read ahead of it: as a drop's line does after its time.
bool line_ends(drop_rules& r);
// Forgets what was read ahead on a refused line.
void forget_line(drop_rules& r);

// Holds the rest of a line after the words held in line_words, to be read again. Whether more
// words follow than they have room for.
bool hold_rest(drop_rules& r);
// Leaves the first `count` of the pieces read to be read again; false.
bool hand_back(drop_rules& r, piece& voltage, piece& time, std::size_t count);
// What a line's start came to, before the first drop: a reading or a number first, a heading
// passed over, the end, or a refusal.
enum class line_start { reading, number, again, ended, refused };
line_start read_line_start(drop_rules& r, piece& first, refusal& why);

// From a file: the next line's readings, the time's alone where `waits`, a voltage waiting.
outcome read_file_line(drop_rules& r, piece& voltage, piece& time, refusal& why, bool waits);
// Under a column heading: a line's cells as a drop.
outcome read_row(drop_rules& r, piece& voltage, piece& time, refusal& why);
// Whether the words held in line_words, the whole line's, are a column heading; if so, it is set.
enum class heading_is { columns, pair, wrong_unit, plain, none };
// Its columns are set only where `set_columns`.
heading_is read_heading(drop_rules& r, bool more, refusal& why, bool set_columns = true);
// Whether `word`, of a heading past the words held, names a reading in a unit that none takes, as
// a unit alone (kV) or a name's (U/kV), or with `name`, the name before it, as (kV) after Voltage;
// if so, `why` refuses the heading and the lines below. `name` is then the word's name.
bool names_other_unit(drop_rules& r, piece& word, std::string& name, refusal& why);
