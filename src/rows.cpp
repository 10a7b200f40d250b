#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "reading_lines.hpp"

// The lines below a column heading, each read cell by cell as one drop.

namespace {

// Puts the words of `p`, a cell whole and unquoted with a blank in it, in line_words, to be read
// as a line's words are. False where it has none, or more than they hold.
bool words_of_cell(drop_rules& r, const piece& p)
{
    const std::string_view text = p.word.kept();
    if (!p.word.whole() || text.find_first_of(" \t") == text.npos || text.find('"') != text.npos)
        return false;
    std::size_t count = 0;
    for (std::size_t at = text.find_first_not_of(" \t"); at != text.npos; at = text.find_first_not_of(" \t", at)) {
        if (count == read_ahead::line_room)
            return false;
        const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        set_word(r.ahead().line_words[count++], text.substr(at, end - at), p.line);
        at = end;
    }
    r.line_count = count;
    r.line_next = 0;
    return true;
}

// The next cell of a row, the `index`th, into `p`, and its part: the end of the line, or of the
// input, where there is none.
took next_cell(drop_rules& r, piece& p, word_part& part, std::size_t index, bool& more)
{
    const columns& c = r.columns;
    if (c.separator == 0)
        return next_part(r, p, part, index > 0);
    if (r.line_next < r.line_count) {  // the line's cells, split from its words
        more = false;
        return next_part(r, p, part, true);
    }
    if (!more || (index == 0 && !skip_to_row(r.words)))
        return took::end;
    // Only this program's own columns, as a file's name, hold a line end in their quotes.
    more = read_cell(r.words, p, c.separator, index < c.count && c.kinds[index] == column_kind::own);
    // A line with no separator but blanks, as "200 20" below "U,t,n", is read as blanks part it.
    if (index == 0 && !more && words_of_cell(r, p))
        return next_part(r, p, part, true);
    if (p.got == reading::not_a_number)
        split_word(r, p, nullptr, 0);  // a cell's ideographic spaces around it trimmed
    if (p.got == reading::end_of_input) {
        part = {};
        return took::part;  // an empty cell
    }
    return next_part(r, p, part, true, true);
}

bool is_empty(took kind, const word_part& part, const piece& p)
{
    return kind == took::part ? !part.has_number && part.label == reading_name::none && !part.sign &&
                                    part.unit == unit_kind::none
                              : kind == took::none && p.word.size() == 0;
}

bool is_number(took kind, const word_part& part)
{
    return kind == took::part && part.has_number && part.label == reading_name::none && !part.sign;
}

// Before the first drop, a line of words alone, as the units below a heading's names, is passed
// over as a heading is.
bool is_heading(drop_rules& r, std::size_t count)
{
    const read_ahead& a = r.ahead();
    bool words = false;
    for (std::size_t i = 0; i < count && i < columns::room; ++i) {
        piece& cell = r.ahead().cells[i];
        if (is_empty(a.cell_kinds[i], a.cell_parts[i], cell))
            continue;
        if (cell.got == reading::number || !cell.word.heading(r.utf8_only()))
            return false;
        words = true;
    }
    return words && count == r.columns.count;  // as many as the heading names, as its units are
}

// A spreadsheet's empty row, every cell empty, or a line of ideographic spaces.
bool all_empty(drop_rules& r, std::size_t count)
{
    const read_ahead& a = r.ahead();
    for (std::size_t i = 0; i < count && i < columns::room; ++i)
        if (!is_empty(a.cell_kinds[i], a.cell_parts[i], a.cells[i]))
            return false;
    return count == r.columns.count || (count == 1 && a.cells[0].word.size() > 0);
}

// A row of words alone read as a heading: one that names the columns sets them anew; one with a
// unit that no reading takes refuses the lines below.
heading_is heading_again(drop_rules& r, std::size_t count, long long line, refusal& why)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text.append(i > 0 ? std::string(1, r.columns.separator) : std::string()).append(r.ahead().cells[i].word.kept());
    set_word(r.ahead().line_words[0], text, line);
    r.line_count = 1;
    r.line_next = 0;
    const heading_is heading = read_heading(r, false, why, true);
    forget_line(r);
    return heading;
}

// The drop of a row of `count` cells on `line`, or why there is none.
outcome row_drop(drop_rules& r, std::size_t count, long long line, piece& voltage, piece& time, refusal& why)
{
    const columns& c = r.columns;
    read_ahead& a = r.ahead();
    if (count < c.needed || count > c.count) {
        if (count == 1 && is_number(a.cell_kinds[0], a.cell_parts[0]))
            why = {.what = refusal::kind::lone_reading, .word = {}, .line = line, .takes_drop = true};
        else if (count == 1 && !is_empty(a.cell_kinds[0], a.cell_parts[0], a.cells[0]))
            refuse_word(why, a.cells[0], hint::none, true);  // a line that is no table's, as typed
        else
            why = {.what = refusal::kind::cells, .word = {}, .line = line, .count = count, .named = c.count,
                   .takes_drop = true};
        return outcome::refused;
    }
    std::size_t times = 0, first_time = 0;
    std::size_t bad_time = count;  // a timing no fall takes: the drop's time, to be said, not averaged away
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const column_kind kind = c.kinds[i];
        piece& p = a.cells[i];
        const bool number = is_number(a.cell_kinds[i], a.cell_parts[i]);
        const bool empty = is_empty(a.cell_kinds[i], a.cell_parts[i], p);
        if (kind == column_kind::own || (kind == column_kind::passed && (number || empty)))
            continue;
        if (kind == column_kind::passed) {  // a remark may say that the drop is void
            why = {.what = refusal::kind::remark, .word = p.word, .line = line, .takes_drop = true};
            return outcome::refused;
        }
        if (empty) {
            why = {.what = refusal::kind::empty_cell, .word = {}, .line = line, .takes_drop = true};
            return outcome::refused;
        }
        const reading_name asked = kind == column_kind::voltage ? reading_name::voltage : reading_name::time;
        const hint fault = number ? unit_fault({.unit = a.cell_parts[i].unit}, asked) : hint::none;
        if (!number || fault != hint::none) {
            refuse_word(why, p, fault, true);
            return outcome::refused;
        }
        if (kind == column_kind::time) {
            first_time = times++ == 0 ? i : first_time;
            sum += p.value;
            if (bad_time == count && !(p.value > 0 && std::isfinite(p.value)))
                bad_time = i;
        }
    }
    std::swap(voltage, a.cells[c.voltage]);
    std::swap(time, a.cells[bad_time < count ? bad_time : first_time]);
    if (times > 1 && bad_time == count) {  // a drop timed again and again is one drop, timed on average
        time.value = sum / static_cast<double>(times);
        time.word.clear();
    }
    r.drop_taken = true;
    return outcome::drop;
}

}  // namespace

outcome read_row(drop_rules& r, piece& voltage, piece& time, refusal& why)
{
    read_ahead& a = r.ahead();
    for (;;) {
        std::size_t count = 0;
        long long line = 0;
        bool more = true;
        for (;; ++count) {
            piece& p = count < columns::room ? a.cells[count] : a.extra;  // beyond: counted, to be named
            word_part part;
            const took t = next_cell(r, p, part, count, more);
            if (t == took::end)
                break;
            line = count == 0 ? p.line : line;
            if (count < columns::room) {
                a.cell_kinds[count] = t;
                a.cell_parts[count] = std::move(part);
            }
        }
        if (count == 0)
            return outcome::ended;
        if (all_empty(r, count))
            continue;
        if (r.drop_taken || !is_heading(r, count))
            return row_drop(r, count, line, voltage, time, why);
        // Before the first drop, a line of words alone: a heading again, or the units below it.
        if (heading_again(r, count, line, why) == heading_is::wrong_unit) {
            r.refuse_all = true;
            return outcome::refused;
        }
    }
}
