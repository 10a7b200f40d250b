#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

#include "hints.hpp"  // typed_word

// Numbers as a C++ text stream reads a double in the C locale, from a stream buffer.

// The C locale's white space, whatever locale the process is in. Inline, with peek(): they run
// for every character read.
inline bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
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

enum class reading { number, not_a_number, end_of_input };

// Reads one number from `in` as `std::istream >> double` does, and as exactly, in memory bounded
// whatever its length. Unlike the stream, a number too large for a double is read as an
// infinity, not rejected. Flushes `out` whenever reading could block. What it takes is added to
// `word`, cleared first. A number cut short because `in` or `out` failed counts as the end.
reading read_number(std::streambuf& in, std::ostream& out, typed_word& word, double& value);

// The shortest text that reads back as `value`, as to_chars writes it, at `out`, which has room
// for 32 bytes; returns its end. `typed` is the text it was read from, which for a plain decimal
// saves the search for the digits.
char* shortest_text(double value, std::string_view typed, char* out);

// Whether reading stopped because the input or the output failed, not because the input ended.
// A stream buffer that has failed says so as the standard ones do not: its pubsync() returns -1.
bool broken(std::streambuf& in, const std::ostream& out);
