#pragma once

#include <cstddef>
#include <string_view>

#include "charsets.hpp"

// What a rejected word suggests its typist got wrong, decided on its characters, so that the
// same word gets the same hint in every character set. At most one, in this order:
// - end_of_input: a word that asks to stop (q, quit, exit, 退出, 结束, in any case), when it was
//   `typed_here` at a terminal;
// - full_width: full-width forms or CJK punctuation (U+FF01 to U+FF5E, U+3000 to U+3002), as a
//   Chinese input method types them;
// - unit: a number with a unit after it (V, mV, kV, s, ms in any case, 伏, 伏特, 秒, 毫秒), or a
//   unit alone;
// - comma: a comma beside a digit.
enum class hint { none, end_of_input, full_width, unit, comma, count };
inline constexpr std::size_t hint_count = static_cast<std::size_t>(hint::count);
hint hint_for(std::string_view word, charset set, bool typed_here);
