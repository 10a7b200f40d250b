#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The Windows console's text, turned to and from the UTF-8 that the rest of the program sees.
// A console reads and writes UTF-16 in pieces; what a piece cuts off is carried in the state to
// the next one.

// Older consoles fail large reads and writes; 8 KiB at a time is safe.
inline constexpr std::size_t console_units = 8192 / sizeof(char16_t);

// What UTF-16 input leaves for its next piece.
struct utf16_input {
    bool ctrl_z_ends = true;  // Ctrl-Z at the start of a line ends the input, as in text mode
    bool ended = false;
    bool line_start = true;
    char16_t high = 0;  // a high surrogate ended the last piece; its low half may follow
};

// The most bytes that a piece of `count` units gives, with what the state carried into it.
constexpr std::size_t utf8_room(std::size_t count) { return 3 * count + 3; }
// The most units whose UTF-8 fits in `bytes`, at least utf8_room(1) of them.
constexpr std::size_t units_for_room(std::size_t bytes) { return (bytes - utf8_room(0)) / 3; }
static_assert(utf8_room(units_for_room(1 << 16)) <= 1 << 16 && utf8_room(units_for_room(1 << 16) + 1) > 1 << 16 &&
                  utf8_room(units_for_room(6)) <= 6 && units_for_room(6) == 1,
              "units_for_room inverts utf8_room");

// The UTF-8 of `units`, written at `out`, which has room for utf8_room(units.size()) bytes;
// returns its end. A lone surrogate becomes U+FFFD; CR and LF stay as they are, so that a lone CR
// ends its line at once (the dialogue takes CR LF as one line end). Units after the end of the input
// (a Ctrl-Z at the start of a line) are ignored, as are all once `in` has ended.
char* utf16_to_utf8(utf16_input& in, std::u16string_view units, char* out);

// The UTF-8 of `units`, a whole text: a lone surrogate, at its end too, becomes U+FFFD.
std::string utf8_of(std::u16string_view units);

// Ends the input: what the state still carries (a high surrogate, as U+FFFD) is written at
// `out`, which has room for utf8_room(0) bytes; returns its end.
char* end_utf16(utf16_input& in, char* out);

// The bytes of a UTF-8 character that the end of the last piece of output cut off.
struct utf8_output {
    char cut[3];
    std::size_t count = 0;
};

struct utf16_piece {
    std::size_t taken;  // of the bytes given
    std::size_t count;  // of the units written
};

// The UTF-16 of the start of `bytes`, as much as fills one console write, written at `units`,
// which has room for console_units. LF becomes CR LF, each piece that is not UTF-8 U+FFFD. A
// character cut at the end of what is taken is carried in `out`, to go before the next bytes.
utf16_piece utf8_to_utf16(utf8_output& out, std::string_view bytes, char16_t* units);
