#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "charsets.hpp"
#include "labels.hpp"
#include "messages.hpp"

// The grammar of what the dialogue writes on standard output and standard error. A check that
// fails says what it found and aborts, so that libFuzzer keeps the input.

inline const labels& shown_labels = gbk_labels;

[[noreturn]] void fail(const char* what, std::string_view near);

// Takes `prefix` off the start of `text`, if it is there.
inline bool take(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes `prefix`, or fails with `what`.
inline void expect(std::string_view& text, std::string_view prefix, const char* what)
{
    if (!take(text, prefix))
        fail(what, text);
}

// Walks the output through the dialogue's states; returns how many prompts were asked again and
// whether the input ended inside a drop.
std::pair<std::size_t, bool> check_output(std::string_view text);

// Each line a rejection, of a word, of a line as a whole (its readings or cells) or of a table's
// cell, or, last, the end inside a drop; returns the rejections.
// Messages name lines when `numbered`, of the `lines` that the input has.
std::size_t check_errors(std::string_view text, bool inside_drop, charset typed, bool numbered,
                         long long lines);

// A table: its header, then `rows` rows of a line number within the input, two readings, a
// charge, a count and a charge per elementary charge, as the shortest text or %g writes them.
void check_table(std::string_view text, std::size_t rows, long long lines);
