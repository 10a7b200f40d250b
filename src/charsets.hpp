#pragma once

#include <cstddef>
#include <string_view>

// The character sets that text is written in and words are read in: UTF-8, the GB family, and any
// other, of which only ASCII is trusted.
enum class charset { utf8, gb2312, gbk, gb18030, ascii };

// The character set that a codeset name (nl_langinfo(CODESET), or CP936) stands for.
charset charset_of(std::string_view codeset);

bool is_gb(charset set);

// The name that the system's converters know a set of the GB family by.
std::string_view codeset_name(charset set);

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

// The words of `text`, typed in `set`, between its ideographic spaces (U+3000), as a Chinese input
// method types a blank: at most `room` of them, in `words`, empty ones left out. A word that begins
// with # begins a comment, which ends them: `comment` says so. Returns how many, or room + 1 where
// there are more; none for text that is not all characters.
std::size_t words_between_spaces(std::string_view text, charset set, std::string_view* words, std::size_t room,
                                 bool& comment);
