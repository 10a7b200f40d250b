#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A drop's results as the dialogue writes them: what is known of it without its readings.
struct answer {
    double electric_charge = 0;
    long long number = 0;
};

// Whether results cannot be a drop's, as every drop carries at least one elementary charge: no
// count, or none in range.
inline bool impossible(const answer& a) { return a.number == 0 || a.number == -2147483648LL; }

struct output_read {
    std::size_t again = 0;     // prompts asked again
    bool inside_drop = false;  // the input ended inside a drop
    std::vector<answer> answers;
};

// Walks the output through the dialogue's states.
output_read check_output(std::string_view text);

// The rest of a message on results that cannot be a drop's, `a`, after "line N: ", up to its line
// end: the reason that its results allow, the readings swapped asked about only where they can
// count, and in a table, that it has no row. False, with nothing taken, for another message.
bool take_impossible(std::string_view& text, const answer& a, bool in_table);

// Each line a rejection, of a word, of a line as a whole (its readings or cells) or of a table's
// cell, or a drop of `answers` that cannot be one, in their order, or, last, the end inside a drop;
// returns the rejections. Messages name lines when `numbered`, of the `lines` that the input has;
// a table's, `in_table`, say that an impossible drop has no row.
std::size_t check_errors(std::string_view text, bool inside_drop, charset typed, bool numbered,
                         long long lines, const std::vector<answer>& answers, bool in_table = false);

// A table: its header, then `rows` rows of a line number within the input, two readings, a
// charge, a count and a charge per elementary charge, as the shortest text or %g writes them.
void check_table(std::string_view text, std::size_t rows, long long lines);

// The dialogue's messages, `err`, as a table's: an impossible drop has no row there, and says so.
std::string in_table(std::string_view err);
