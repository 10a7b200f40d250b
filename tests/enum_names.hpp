#pragma once

#include <ostream>

#include "charsets.hpp"
#include "typed_word.hpp"
#include "messages.hpp"

// How a failed expectation shows the program's enums: by name, not as bytes.

inline void PrintTo(charset set, std::ostream* os)
{
    static constexpr const char* names[] = {"utf8", "gb2312", "gbk", "gb18030", "ascii"};
    *os << "charset::" << names[static_cast<int>(set)];
}

// A hint by its English text, so that a new hint needs nothing here.
inline void PrintTo(hint h, std::ostream* os)
{
    static const messages in_english = messages_in(language::english, charset::utf8);
    *os << "hint " << static_cast<int>(h) << " \"" << in_english.hints[static_cast<std::size_t>(h)] << "\"";
}

inline void PrintTo(language lang, std::ostream* os) { *os << "language::" << facts_of(lang).name; }
