#pragma once

#include <cstddef>
#include <string_view>

#include "texts.hpp"

// One character of a typed word, as the character set that it was typed in reads it.
struct word_character {
    std::size_t length;  // in bytes; 0 when the bytes begin no whole character of the set
    bool hidden;         // a control or an invisible character: shown only escaped
    bool full_width;     // typed in a Chinese input method's full-width mode
    char32_t code = 0;   // its code point, where known: in the GB family only for ASCII and the
                         // characters that the hints look for
};

// The character at the start of `rest`, which is not empty.
word_character character_at(std::string_view rest, charset set);
