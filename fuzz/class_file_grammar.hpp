#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A student's file made from the fuzzer's bytes, in the forms a class writes its readings in,
// with what it must give: the drops of its clean file, and the lines that must be refused, each
// with a message of its own and costing no drop but its own.

// The fuzzer's bytes, one for each choice; once they run out every choice is the first, the
// plainest, and the file ends.
struct choices {
    std::string_view bytes;
    std::size_t at = 0;

    unsigned pick(unsigned ways) { return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) % ways : 0; }
    bool left() const { return at < bytes.size(); }
    template <class item, std::size_t n>
    const item& one_of(const item (&items)[n]) { return items[pick(n)]; }
};

// Forms that a class writes and the program does not read today, or not as it should: held back
// from the files made, so that the fuzzer finds what else is wrong. Each is let through, set
// false, once the program reads it.
struct held_back_forms {
    bool long_heading_word = false;    // a heading's word of 44 bytes or more, as 序号,电压,时间1,时间2,时间3,备注
    bool many_heading_words = true;   // a heading of more than 16 words, as U (V) , t1 (s) , t2 (s) , ...
    bool ideographic_heading = false;  // U+3000 between a heading's names: 序号　电压　时间
    bool ideographic_word = false;     // U+3000 between blanks, a word of its own: 200 　 20
    bool voltage_label_apart = false;  // the voltage's label V apart from its sign after the time: t=20 V = 200
    bool short_row_line = false;       // a row too short to reach its voltage's cell, named at another line
    bool refused_part_shown = false;   // a refused part after U+3000 shown as its number or empty: 5　t=20, 5　=
    bool line_end_after_refused_cell = false;  // a quoted line end after a refused cell: abc,20,"x\n300,20,y"
};
inline constexpr held_back_forms held_back;

struct drop_made {
    double voltage = 0, time = 0;
    std::size_t at = 0;  // where, in the text, the line or cell of its voltage begins
    std::size_t said_at = 0;  // where its time's line begins, after which a message on it comes
};

// Whether readings make a drop: a count of elementary charges, in range. The grammar makes
// readings that make none now and then, and otherwise tries again, up to `tries` times in all.
bool makes_a_drop(double voltage, double time);
inline constexpr int tries = 4;
inline bool try_again(choices& pick, double voltage, double time, int tried)
{
    return !makes_a_drop(voltage, time) && tried + 1 < tries && pick.pick(8) != 7;
}

struct class_file {
    std::string text;  // in UTF-8
    std::vector<drop_made> drops;
    std::vector<std::size_t> refused;  // where each line refused begins
    // Typed at a terminal, the same drops: no title, table or line refused, nor a time before its
    // voltage, which the prompts ask for in turn.
    bool typed_alike = true;
};

// A reading as typed, and the double it must be read as.
struct reading_made {
    std::string text;
    double value = 0;
};

enum class reading_kind { voltage, time };

// A number as a student types it: a sign, a point, an exponent, full-width forms where `wide`.
reading_made number_typed(choices& pick, bool wide);
// A reading on a line of words: bare or `labelled` (U=263, U = 263, 电压：200), its unit glued,
// apart or left out (105V, 334 V, 20秒), the words of it apart by blanks or U+3000; `after_time`
// on its line.
reading_made reading_on_line(choices& pick, reading_kind kind, bool labelled, bool wide, bool after_time = false);
// A reading alone in a cell of a table: a number, its unit glued if any.
reading_made reading_in_cell(choices& pick, reading_kind kind, bool wide);
// Blanks between a line's words: spaces and tabs, or U+3000 where `ideographic`.
std::string blanks(choices& pick, bool ideographic);
// Whether every word of `line`, between spaces and tabs, is short enough to be read whole.
bool words_fit(std::string_view line);

// Ends the line in LF, CR LF or a lone CR; a comment before the end where `comment`.
void end_line(choices& pick, class_file& file, bool comment);
// A comment line, a blank line, or nothing, at random.
void maybe_empty_line(choices& pick, class_file& file);

// The rest of the file after `file.text`, as a table below a column heading.
void write_table(choices& pick, class_file& file);

class_file make_class_file(choices& pick);
// The clean file of `drops`: a line of each, voltage and time, written so as to read back the same.
std::string clean_file(const std::vector<drop_made>& drops);
// The line that `at` is on, as the program counts lines: each ended by LF, CR LF or a lone CR.
long long line_at(std::string_view text, std::size_t at);
