#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>

#include "typed_word.hpp"
#include "number.hpp"  // reading
#include "terminal_cursor.hpp"

// The input as words: its lines and their ends, comments, and the cells of a spreadsheet's line.

// The C locale's white space, whatever locale the process is in. Inline, with peek(): they run
// for every character read.
inline bool is_blank(int c) { return c == ' ' || c == '\t'; }
inline bool is_space(int c)
{
    return c == ' ' || static_cast<unsigned>(c - '\t') <= '\r' - '\t';  // \t \n \v \f \r
}

// The next input character, not yet taken, or EOF. Pending output on `out` goes out first
// whenever nothing is held for reading, since only then can reading block. Once `out` has failed
// there is nothing left to answer for, so the input counts as ended.
inline int peek(std::streambuf& in, std::ostream& out)
{
    if (in.in_avail() <= 0)
        out.flush();
    return out ? in.sgetc() : EOF;
}

// Whether reading stopped because the input or the output failed, not because the input ended.
// A stream buffer that has failed says so as the standard ones do not: its pubsync() returns -1.
bool broken(std::streambuf& in, const std::ostream& out);

// One reading, or a word that is none, as it was read.
struct piece {
    reading got = reading::end_of_input;
    double value = 0.0;
    long long line = 1;  // the line it is on
    typed_word word;
};

// What is known of the input read so far.
struct word_reader {
    std::streambuf& in;
    std::ostream& out;             // flushed wherever reading could block
    terminal_cursor cursor;        // moved by the echo of what is taken
    long long line = 1;            // the line that the next character is on
    bool after_cr = false;         // a CR ended the last line: an LF now belongs to that line end
    bool in_comment = false;       // a comment has been taken in part, up to what was held
    bool read_a_reading = false;   // a heading comes before the first

    bool text_held() const { return in.in_avail() > 0; }
};

// The next character, not yet taken, or EOF.
inline int next(word_reader& s) { return peek(s.in, s.out); }
inline bool is_line_end(int c) { return c == '\n' || c == '\r'; }
// Takes the character that next() gave. A line ends at LF, CR LF or a lone CR.
void take(word_reader& s, int c);
// Drops the rest of the line. True if a line end ended it, false if the input did.
bool skip_line(word_reader& s);
// Takes the blanks and tabs that follow, on the line.
void skip_blanks(word_reader& s);
// Reads one number, as `std::istream >> double` does and as exactly, in memory bounded whatever
// its length, into `word` and `value`; a number too large for a double is read as an infinity,
// not rejected. A number cut short because the input or the output failed counts as the end.
reading read_number(word_reader& s, typed_word& word, double& value);
// Reads the next word, whole, into `p`: a reading only if all of it is one number. White space
// before it is skipped, and so is a comment, from a word that begins with # to the end of its
// line; on `same_line` a line end stops the reading with nothing read.
void read_piece(word_reader& s, piece& p, bool same_line = false);
// The next piece, after the prompt for it was written.
void next_piece(word_reader& s, piece& p);
// Puts a message, a row or the end on a line of its own at a terminal, where the cursor is not at
// a line's start.
void start_line(word_reader& s);
// Reads the words left on the line, up to its end; how many of them are readings.
std::size_t readings_left(word_reader& s);

// Makes `p` the word `text` on `line`: a reading only if all of it is one number.
void set_word(piece& p, std::string_view text, long long line);
// Reads a cell of a line split at `separator`, blanks around it trimmed and its double quotes
// undone, into `p`: a reading only if all of it is one number, the end of input for an empty
// cell. A cell whose quotes are not closed, or that goes on after them, is no reading, and shows
// as typed; a quote open at a line end goes on to the next line only `across_lines`. Whether a
// separator followed it; a line end does not.
bool read_cell(word_reader& s, piece& p, char separator, bool across_lines);
// Skips to the next line with a cell: past white space, blank lines and comments. False at the
// input's end.
bool skip_to_row(word_reader& s);
