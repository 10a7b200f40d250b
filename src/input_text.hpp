#pragma once

#include <cstddef>
#include <string_view>

#include "utf16_stream.hpp"

// Standard input as editors save it: UTF-8, with or without a byte-order mark, or UTF-16 with
// one, as Notepad's "Unicode" and PowerShell's > write it. Only a mark tells UTF-16; input without
// one is taken as the bytes it holds. The dialogue then reads UTF-8 or the locale's bytes.
struct input_text {
    enum class form { undecided, bytes, utf16le, utf16be };
    // As Windows' text mode has it, but only at the end, as `copy` leaves a file: a byte 1A (in
    // UTF-16 U+001A) followed by nothing but white space and more of them. Elsewhere it is text.
    bool ctrl_z_ends = false;
    static constexpr std::size_t held_limit = 256;
    char held[held_limit];      // a Ctrl-Z and what followed it, until it is known to be text
    std::size_t held_count = 0;
    bool ended = false;
    form read_as = form::undecided;
    bool marked = false;       // a byte-order mark said so: the text is UTF-8, whatever the locale's
    char head[3];               // the start of the input, while it may still begin a mark
    std::size_t head_count = 0;
    char odd;                   // a UTF-16 unit's first byte, cut from its second by a read
    bool has_odd = false;
    utf16_input utf16;

    // Whether the words it gives are UTF-8 for certain, as a mark said; else each word is read as
    // UTF-8 if it is UTF-8, and as GB18030 otherwise.
    bool words_are_utf8() const { return marked; }
};

// The most bytes of text that `size` bytes read give, with what was held before them.
constexpr std::size_t text_room(std::size_t size) { return 2 * size + 8 + input_text::held_limit; }

// The text of `raw`, the next bytes read, written at `out`, which has room for
// text_room(raw.size()) bytes; returns its end. Empty `raw` is the end of the input. Nothing is
// taken once the text has ended.
char* decode_input(input_text& text, std::string_view raw, char* out);
