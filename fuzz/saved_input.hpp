#pragma once

#include <string>
#include <string_view>

#include "input_text.hpp"

// Input as a file gives it to the program: saved with a byte-order mark, and read back through
// the decoder of standard input.

// `text` saved by an editor with UTF-8's mark and with UTF-16's. What is no UTF-8 UTF-16 cannot
// hold: each such piece is a lone high surrogate there, which reads as U+FFFD, and so is U+FFFD in
// the UTF-8.
struct saved_text {
    std::string utf8;
    std::string utf16;
};
saved_text saved_with_marks(std::string_view text, bool big_endian);

// The text of `raw` read through `text`, in pieces of 1 to 9 bytes that the bytes of `sizes` tell
// in turn (empty: all at once), then the end.
std::string read_through(input_text& text, std::string_view raw, std::string_view sizes);
