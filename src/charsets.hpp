#pragma once

#include <cstddef>
#include <string_view>

#include "texts.hpp"

// One character of a typed word, as the character set that it was typed in reads it.
struct word_character {
    std::size_t length;  // in bytes, of the character or of a piece that is none
    bool valid;          // false for bytes that are no character: they are shown only escaped
    bool hidden;         // a control, an invisible or a private-use character: shown only escaped
    bool full_width;     // typed in a Chinese input method's full-width mode
    char32_t code;       // its code point, if valid
};

// The character at the start of `rest`, which is not empty, read as UTF-8 or, for any set of the
// GB family, as GB18030 by the system's converter. In ASCII nothing beyond it is a character.
word_character character_at(std::string_view rest, charset set);

// The character set that `word` was typed in: UTF-8 where `utf8_only` or where it is UTF-8 (a
// character cut off at the end of a word as long as kept_length is allowed), else GB18030, which
// is what Chinese Windows saves as "ANSI" and holds GBK and GB2312.
charset charset_of_word(std::string_view word, bool utf8_only);
