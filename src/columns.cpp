#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "reading_lines.hpp"

// A column heading: `电压 时间1 时间2`, `U/V,t/s`, or this program's own table.

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The cells of a line's text, split at `separator` where no double quote holds it, each trimmed
// and unquoted, in `cells`; false where there are more than `room`, or a quote is left open or
// followed by more.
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
        } else if (was_quoted && !quoted) {
            if (!is_blank(text[i]))
                return false;  // more after the closing quote
        } else {
            cell += text[i];
        }
    }
}


// The separator of a heading's text: a comma, else a semicolon, else none for blanks.
char separator_of(std::string_view text)
{
    return text.find(',') != text.npos ? ',' : text.find(';') != text.npos ? ';' : 0;
}

bool is_bracketed(std::string_view word)
{
    return word.starts_with('(') || word.starts_with('[') || word.starts_with("\xef\xbc\x88") ||
           word.starts_with("\xa3\xa8");  // （ in UTF-8, in GBK
}

bool is_unit_word(std::string_view word) { return !word.starts_with('/') && !is_bracketed(word); }

// Whether `word`, after a name in a heading split by blanks, is that name's unit: in brackets or
// after a slash, as "(kV)" in "Voltage (kV)", or a unit alone that names no column, as "kV" in "U kV".
bool is_unit_of_name(std::string_view word, charset set)
{
    if (word.starts_with('/') || is_bracketed(word))
        return true;
    word_part part;
    return column_named(word, set) == column_kind::unknown && read_parts(word, set, &part, 1) == 1 &&
           part.label == reading_name::none && !part.sign && !part.has_number && part.unit != unit_kind::none;
}

// Whether a word held is a reading, or holds one with its label, sign or unit: a line of labelled
// readings, as t=20 电压：200, is no heading.
bool holds_readings(drop_rules& r, charset set)
{
    for (std::size_t i = 0; i < r.line_count; ++i) {
        const piece& word = r.ahead().line_words[i];
        word_part part;
        if (word.got == reading::number ||
            (read_parts(word.word.kept(), set, &part, 1) == 1 && part.has_number))
            return true;
    }
    return false;
}

// Joins `word` to `name` where it is the name's unit, apart from it: "(kV)" in "Voltage (kV)".
bool joins_name(std::string& name, std::string_view word, charset set)
{
    if (!is_unit_of_name(word, set))
        return false;
    name.append(word.starts_with('/') ? "" : is_unit_word(word) ? "/" : " ").append(word);
    return true;
}

// The names of a heading split by blanks: a word each, a unit joined to the name before it.
std::size_t names_of_words(drop_rules& r, charset set, std::string* names)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < r.line_count; ++i) {
        const std::string_view word = r.ahead().line_words[i].word.kept();
        if (count == 0 || !joins_name(names[count - 1], word, set))
            names[count++] = std::string(word);
    }
    return count;
}

// Refuses the heading, and the lines below, naming `word` of it in the set it was typed in.
heading_is refused_heading(drop_rules& r, refusal& why, refusal::kind what, std::string_view word, charset set)
{
    why = {.what = what, .word = typed_word{}, .line = r.ahead().line_words[0].line, .takes_drop = true};
    why.word->assign(word);
    if (set != charset::utf8)
        why.word->read_in_gb();
    return heading_is::wrong_unit;
}

// Whether `word` is a unit alone that no reading takes, as kV.
bool is_scaled(std::string_view word, charset in)
{
    word_part part;
    return read_parts(word, in, &part, 1) == 1 && part.unit == unit_kind::scaled && !part.has_number &&
           part.label == reading_name::none && !part.sign;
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
    // Only a heading held whole, its quotes closed, lays the file out; but what is held of any
    // heading, a long one's first words too, is read for a unit that no reading takes and for the
    // time named first, which refuse the lines below.
    bool known = split_cells(text, found.separator ? found.separator : ' ', names, columns::room, count) && whole;
    if (!found.separator)  // blanks: a name a word, with the unit that follows it
        count = names_of_words(r, set, names);
    // GBK's bytes may be UTF-8's too, as 小时's are ("Сʱ"): a unit that either reading makes
    // wrong refuses the lines below all the same.
    const charset readings[] = {set, charset::gb18030};
    const std::size_t ways = set == charset::utf8 ? 2 : 1;
    // A scaled unit anywhere in a heading, "kV" below "U t" or in "U in kV", names a reading in it.
    for (std::size_t i = 0; i < r.line_count + count; ++i) {
        const std::string_view word = i < r.line_count ? r.ahead().line_words[i].word.kept() : names[i - r.line_count];
        for (std::size_t k = 0; k < ways; ++k)
            if (is_scaled(word, readings[k]) && !holds_readings(r, set))
                return refused_heading(r, why, refusal::kind::wrong_unit, word, readings[k]);
    }
    std::size_t voltages = 0, first_voltage = count, first_time = count;
    for (std::size_t i = 0; i < count; ++i) {
        // A spreadsheet writes the empty cells of a column that holds nothing, heading and all.
        const column_kind kind =
            names[i].empty() && found.separator ? column_kind::passed : column_named(names[i], set);
        found.kinds[i] = kind;
        if (kind == column_kind::wrong_unit)  // read as they stand, drops a thousand times wrong
            return refused_heading(r, why, refusal::kind::wrong_unit, names[i], set);
        if (kind == column_kind::unknown && ways > 1 && column_named(names[i], readings[1]) == column_kind::wrong_unit)
            return refused_heading(r, why, refusal::kind::wrong_unit, names[i], readings[1]);
        known &= kind != column_kind::unknown;
        if (kind == column_kind::voltage) {
            ++voltages;
            found.voltage = i;
            first_voltage = std::min(first_voltage, i);
        }
        if (kind == column_kind::time)
            first_time = std::min(first_time, i);
        if (kind == column_kind::voltage || kind == column_kind::time)
            found.needed = i + 1;
        found.times += kind == column_kind::time;
    }
    if (known && voltages == 1 && found.times > 0) {
        found.count = count;
        const bool pair = count == 2 && found.kinds[0] == column_kind::voltage && found.kinds[1] == column_kind::time;
        if (pair && found.separator == 0) {
            if (set_columns)
                r.columns = {};  // a heading before it is undone
            return heading_is::pair;  // the lines below read as they always were
        }
        if (set_columns)
            r.columns = found;
        return heading_is::columns;
    }
    if (first_time < first_voltage && first_voltage < count && !holds_readings(r, set)) {
        // A heading that names the time first, with a word of its own: its lines would be read
        // the wrong way round.
        const std::size_t unknown = static_cast<std::size_t>(
            std::find(found.kinds, found.kinds + count, column_kind::unknown) - found.kinds);
        return refused_heading(r, why, refusal::kind::time_first, unknown < count ? names[unknown] : names[first_time], set);
    }
    if (r.words.read_a_reading)
        return heading_is::none;
    for (std::size_t i = 0; i < r.line_count; ++i)
        if (!r.ahead().line_words[i].word.heading(r.utf8_only()))
            return heading_is::none;
    return heading_is::plain;
}

bool names_other_unit(drop_rules& r, piece& word, std::string& name, refusal& why)
{
    const std::string_view text = word.word.kept();
    const charset set = word.word.typed_in(r.utf8_only());
    if (!joins_name(name, text, set))
        name = text;
    for (const charset in : {set, charset::gb18030}) {
        if (is_scaled(text, in) || column_named(name, in) == column_kind::wrong_unit) {
            refused_heading(r, why, refusal::kind::wrong_unit, is_scaled(text, in) ? text : name, in);
            return true;
        }
    }
    return false;
}
