#pragma once

#include <string>
#include <vector>

#include "utf16_stream.hpp"

// The console's conversions driven piece by piece as platform_windows.cpp drives them, each piece
// into a buffer of just the room promised, so that AddressSanitizer sees an overrun. Shared by
// the unit tests and the fuzz target.

inline std::string read_pieces(utf16_input& in, const std::vector<std::u16string>& reads)
{
    std::string text;
    for (const std::u16string& units : reads) {
        std::vector<char> out(utf8_room(units.size()));
        text.append(out.data(), utf16_to_utf8(in, units, out.data()));
    }
    return text;
}

inline std::string end_pieces(utf16_input& in)
{
    std::vector<char> out(utf8_room(0));
    return std::string(out.data(), end_utf16(in, out.data()));
}

struct console_writes {
    std::u16string units;
    std::size_t calls = 0;
    bool bounded = true;  // every call took bytes and gave at most console_units units
};

inline console_writes write_pieces(utf8_output& out, const std::vector<std::string>& writes)
{
    console_writes all;
    std::vector<char16_t> units(console_units);
    for (const std::string& bytes : writes) {
        for (std::size_t taken = 0; taken < bytes.size(); ++all.calls) {
            const utf16_piece got =
                utf8_to_utf16(out, std::string_view(bytes).substr(taken), units.data());
            if (got.taken == 0 || got.count > console_units) {
                all.bounded = false;
                return all;
            }
            all.units.append(units.data(), got.count);
            taken += got.taken;
        }
    }
    return all;
}
