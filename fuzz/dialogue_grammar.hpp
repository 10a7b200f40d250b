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

// Walks the output through the dialogue's states; returns how many prompts were asked again and
// whether the input ended inside a drop.
std::pair<std::size_t, bool> check_output(std::string_view text);

// Each line a rejection, of a word or of a line with too many readings, or a note of a split
// drop, or, last, the end inside a drop; returns the rejections.
// Messages name lines when `numbered`, of the `lines` that the input has.
std::size_t check_errors(std::string_view text, bool inside_drop, charset typed, bool numbered,
                         long long lines);

// A table: its header, then `rows` rows of a line number within the input, two readings, a
// charge, a count and a charge per elementary charge, as the shortest text or %g writes them.
void check_table(std::string_view text, std::size_t rows, long long lines);

// The messages of the dialogue `err` as a table or a picture has them: a split drop's (whose text
// is `split_drop`) with `note` after it.
std::string with_split_note(std::string_view err, std::string_view split_drop, std::string_view note);
