#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "charsets.hpp"

// A rejected word is shown cut to this many of its bytes, between whole characters.
inline constexpr std::size_t shown_length = 40;

// `word`, typed in `set` (UTF-8, or GB18030 for the GB family), as it can be shown safely where
// `shown_in` is read: its characters converted to `shown_in`, a backslash as \\, and as \xHH
// each byte of what is no character of `set`, of a control, an invisible or a private-use
// character, and of a character that `shown_in` cannot hold. A word longer than shown_length is
// cut and gets "..."; `word` needs only its first shown_length + 4 bytes for that.
std::string shown_word(std::string_view word, charset set, charset shown_in);

// A file's name, shown as a word is but whole, and with a backslash as it is: a Windows path
// holds them.
std::string shown_name(std::string_view name, charset set, charset shown_in);
