#pragma once

#include <ostream>

#include "charsets.hpp"
#include "hints.hpp"
#include "messages.hpp"

// How a failed expectation shows the program's enums: by name, not as bytes.

inline void PrintTo(charset set, std::ostream* os)
{
    static constexpr const char* names[] = {"utf8", "gb2312", "gbk", "gb18030", "ascii"};
    *os << "charset::" << names[static_cast<int>(set)];
}

inline void PrintTo(hint h, std::ostream* os)
{
    static constexpr const char* names[] = {"none", "end_of_input", "full_width", "unit", "comma"};
    static_assert(std::size(names) == hint_count);
    *os << "hint::" << names[static_cast<int>(h)];
}

inline void PrintTo(language lang, std::ostream* os)
{
    *os << (lang == language::chinese ? "language::chinese" : "language::english");
}
