#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "reading_lines.hpp"

// A column heading, and the lines below it read cell by cell: `电压 时间1 时间2`, `U/V,t/s`, or
// this program's own table.

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The cells of a line's text, split at `separator` where no double quote holds it, each trimmed
// and unquoted; false where there are more than `room`, or a quote is left open.
bool split_cells(std::string_view text, char separator, std::string* cells, std::size_t room, std::size_t& count)
{
    count = 0;
    std::string cell;
    bool quoted = false, was_quoted = false;
    for (std::size_t i = 0;; ++i) {
        if (i == text.size() || (!quoted && text[i] == separator)) {
            if (count == room)
                return false;
            cells[count++] = was_quoted ? cell : std::string(trimmed(cell));
            if (i == text.size())
                return !quoted;
            cell.clear();
            was_quoted = false;
        } else if (text[i] == '"' && (quoted || trimmed(cell).empty())) {
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else {
                quoted = !quoted;
                if (quoted)
                    cell.clear();
                was_quoted = true;
            }
        } else if (!(was_quoted && !quoted && is_blank(text[i]))) {
            cell += text[i];
        }
    }
}

// The separator of a heading's text: a comma, else a semicolon, else none for blanks.
char separator_of(std::string_view text)
{
    return text.find(',') != text.npos ? ',' : text.find(';') != text.npos ? ';' : 0;
}

}  // namespace

heading_is read_heading(drop_rules& r, bool more, refusal& why, bool set_columns)
{
    // The line's words again, a blank between them, and the character set they were typed in.
    std::string text;
    bool whole = !more;
    charset set = charset::utf8;
    for (std::size_t i = 0; i < r.line_count; ++i) {
        typed_word& word = r.ahead().line_words[i].word;
        whole &= word.whole();
        if (word.typed_in(r.utf8_only()) != charset::utf8)
            set = charset::gb18030;
        text.append(i > 0 ? " " : "").append(word.kept());
    }
    columns found;
    std::string names[columns::room];
    found.separator = separator_of(text);
    std::size_t count = 0;
    bool known = whole && split_cells(text, found.separator ? found.separator : ' ', names, columns::room, count);
    if (!found.separator && known) {  // blanks: a cell a word, as read
        count = r.line_count;
        for (std::size_t i = 0; i < count; ++i)
            names[i] = std::string(r.ahead().line_words[i].word.kept());
    }
    std::size_t voltages = 0;
    for (std::size_t i = 0; whole && i < count; ++i) {
        // A spreadsheet writes the empty cells of a column that holds nothing, heading and all.
        const column_kind kind =
            names[i].empty() && found.separator ? column_kind::passed : column_named(names[i], set);
        found.kinds[i] = kind;
        if (kind == column_kind::wrong_unit) {
            // Read as they stand, such readings would be drops a thousand times wrong.
            why = {.what = refusal::kind::wrong_unit, .word = typed_word{}, .line = r.ahead().line_words[0].line,
                   .takes_drop = true};
            why.word->assign(names[i]);
            return heading_is::wrong_unit;
        }
        known &= kind != column_kind::unknown;
        if (kind == column_kind::voltage) {
            ++voltages;
            found.voltage = i;
        }
        if (kind == column_kind::voltage || kind == column_kind::time)
            found.needed = i + 1;
        found.times += kind == column_kind::time;
    }
    if (known && voltages == 1 && found.times > 0) {
        found.count = count;
        found.pair = count == 2 && found.kinds[0] == column_kind::voltage && found.kinds[1] == column_kind::time;
        if (found.pair && found.separator == 0)
            return heading_is::pair;  // the lines below read as they always were
        if (set_columns)
            r.columns = found;
        return heading_is::columns;
    }
    if (r.words.read_a_reading)
        return heading_is::none;
    for (std::size_t i = 0; i < r.line_count; ++i)
        if (!r.ahead().line_words[i].word.heading(r.utf8_only()))
            return heading_is::none;
    return heading_is::plain;
}

namespace {

// Puts the words of `p`, a cell whole and unquoted with a blank in it, in line_words, to be read
// as a line's words are.
bool words_of_cell(drop_rules& r, const piece& p)
{
    const std::string_view text = p.word.kept();
    if (!p.word.whole() || text.find_first_of(" \t") == text.npos || text.find('"') != text.npos)
        return false;
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size() && count < read_ahead::line_room;) {
        const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        piece& word = r.ahead().line_words[count++];
        word.line = p.line;
        word.word.assign(text.substr(at, end - at));
        const number_scan scan = scan_number(word.word.kept());
        word.got = scan.complete() && scan.length == end - at ? reading::number : reading::not_a_number;
        if (word.got == reading::number)
            word.value = value_of(scan, word.word.kept());
        at = text.find_first_not_of(" \t", end);
        at = at == text.npos ? text.size() : at;
    }
    r.line_count = count;
    r.line_next = 0;
    return true;
}

// The next cell of a row into `p`, and its part: the end of the line, or of the input, where
// there is none.
took next_cell(drop_rules& r, piece& p, word_part& part, bool first, bool& more)
{
    const char separator = r.columns.separator;
    if (separator == 0)
        return next_part(r, p, part, !first);
    if (r.line_next < r.line_count) {  // the line's cells, split from its words
        more = false;
        return next_part(r, p, part, true);
    }
    if (!more || (first && !skip_to_row(r.words)))
        return took::end;
    more = read_cell(r.words, p, separator);
    // A line with no separator but blanks, as "200 20" below "voltage,time", is read as blanks part it.
    if (first && !more && words_of_cell(r, p))
        return next_part(r, p, part, true);
    if (p.got == reading::number) {
        part = number_part();
        return took::part;
    }
    if (p.got == reading::end_of_input) {
        part = {};
        return took::part;  // an empty cell
    }
    return parts_of(r, p, part) ? took::part : took::none;
}

}  // namespace

bool cells_of_line(drop_rules& r)
{
    std::string text;
    for (std::size_t i = 0; i < r.line_count; ++i)
        text.append(i > 0 ? " " : "").append(r.ahead().line_words[i].word.kept());
    std::string cells[columns::room];
    std::size_t count = 0;
    if (text.find(r.columns.separator) == text.npos)
        return false;
    const long long line = r.ahead().line_words[0].line;
    if (!split_cells(text, r.columns.separator, cells, columns::room, count))
        count = columns::room + 1;  // too many to hold: refused for their count
    for (std::size_t i = 0; i < std::min(count, columns::room); ++i) {
        piece& cell = r.ahead().line_words[i];
        cell.line = line;
        cell.word.assign(cells[i]);
        const number_scan scan = scan_number(cells[i]);
        cell.got = scan.complete() && scan.length == cells[i].size() ? reading::number : reading::not_a_number;
        if (cell.got == reading::number)
            cell.value = value_of(scan, cells[i]);
    }
    r.line_count = std::min(count, columns::room);
    r.line_next = 0;
    return true;
}

outcome read_row(drop_rules& r, piece& voltage, piece& time, refusal& why)
{
    const columns& c = r.columns;
    double times = 0;
    std::size_t count = 0;
    bool more = true;
    for (;; ++count) {
        piece& p = count == c.voltage ? voltage : count < c.count && c.kinds[count] == column_kind::time && times == 0 ? time : r.ahead().extra;
        word_part part;
        const took t = next_cell(r, p, part, count == 0, more);
        if (t == took::end)
            break;
        if (count >= c.count)
            continue;  // counted, to be named
        const column_kind kind = c.kinds[count];
        const bool number = t == took::part && part.has_number && part.label == reading_name::none && !part.sign;
        const bool empty = (t == took::part && !part.has_number && part.label == reading_name::none && !part.sign &&
                            part.unit == unit_kind::none) ||
                           (t == took::none && p.word.size() == 0);
        if (kind == column_kind::own)
            continue;
        if (kind == column_kind::passed) {
            if (!number && !empty) {
                why = {.what = refusal::kind::remark, .word = p.word, .line = p.line, .takes_drop = true};
                return outcome::refused;
            }
            continue;
        }
        if (empty) {
            why = {.what = refusal::kind::empty_cell, .word = {}, .line = p.line, .takes_drop = true};
            return outcome::refused;
        }
        const reading_name asked = kind == column_kind::voltage ? reading_name::voltage : reading_name::time;
        const hint fault = number ? unit_fault({.unit = part.unit}, asked) : hint::none;
        if (!number || fault != hint::none) {
            refuse_word(why, p, fault, true);
            return outcome::refused;
        }
        if (kind == column_kind::time)
            times += 1;
        if (kind == column_kind::time && &p != &time)
            time.value += p.value;
    }
    if (count == 0)
        return outcome::ended;
    if (count < c.needed || count > c.count) {
        why = {.what = refusal::kind::cells, .word = {}, .line = voltage.line, .count = count, .named = c.count, .takes_drop = true};
        return outcome::refused;
    }
    if (c.times > 1) {  // a drop timed again and again is one drop, timed on average
        time.value /= static_cast<double>(c.times);
        time.word.clear();
    }
    r.drop_taken = true;
    return outcome::drop;
}
