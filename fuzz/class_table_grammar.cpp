#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "class_table_grammar.hpp"
#include "table.hpp"

// The rows below a column heading: the readings in their columns, the passed-over ones holding
// what they may, and rows refused at random, each costing its own drop; or the rows of this
// program's own table, read back.

namespace {

// What an own column may hold, which is passed over whatever it is; in a table of blanks, a word.
constexpr std::string_view own_words[] = {"1", "a.txt", "3.15867e-19", "nan", "好", "-", "'=1"};
constexpr std::string_view own_cells[] = {"", "class 1.txt", "x,y", "a;b", "say \"hi\"", "two\nlines", "\r\n"};

// What a cell holds where it is no reading: for a row of the program's own table, what the
// program writes; a passed-over column's number, or nothing; an own column's anything, a line end
// too, but where `one_line`.
std::string passed_over(choices& pick, const table& t, std::size_t i, bool own_row, bool one_line)
{
    if (own_row) {
        constexpr std::string_view names[] = {"a.txt", "class 1.txt", "x,y.txt", "=1.txt", "-", "say \"hi\".txt"};
        constexpr std::string_view results[] = {"3.15867e-19", "1.57933e-19", "nan", "inf", "-inf", "0"};
        const std::size_t from_end = t.columns.size() - i;  // file 7, line 6, number 2
        return from_end == 7                     ? table_cell(pick.one_of(names))
               : from_end == 6 || from_end == 2 ? std::to_string(pick.pick(100))
                                                : std::string(pick.one_of(results));
    }
    if (t.columns[i] == column::passed)
        return t.separator != 0 && pick.pick(3) == 0 ? "" : number_typed(pick, false).text;
    return std::string(t.separator == 0 || one_line || pick.pick(2) ? pick.one_of(own_words) : pick.one_of(own_cells));
}

// Ways a row is refused, which costs its own drop and nothing more.
enum class fault { none, remark, empty, bad_word, many, few };

constexpr std::string_view remarks[] = {"好", "作废", "ok", "bad"};
constexpr std::string_view bad_voltages[] = {"abc", "200s", "200mV", "200kV", "１８。６", "U=200", "1.2.3", "="};
constexpr std::string_view bad_times[] = {"abc", "20V", "20ms", "20min", "t=20", "2.0.1", "２０，５"};

// The cell that refuses the row: a passed-over one's for a remark, else a reading's; `count` where
// the row has none such.
std::size_t spoilt_cell(choices& pick, const table& t, std::size_t count, fault refused)
{
    std::vector<std::size_t> fit;
    const bool in_a_cell = refused == fault::remark || refused == fault::empty || refused == fault::bad_word;
    for (std::size_t i = 0; in_a_cell && i < count; ++i)
        if (refused == fault::remark ? t.columns[i] == column::passed
                                     : t.columns[i] == column::voltage || t.columns[i] == column::time)
            fit.push_back(i);
    return fit.empty() ? count : fit[pick.pick(static_cast<unsigned>(fit.size()))];
}

// The row's cells, each what it holds before it is quoted; the drop's readings, the time's of
// each of its time columns.
struct row_made {
    std::vector<std::string> cells;
    drop_made drop;
    std::vector<double> times;
};

row_made row_cells(choices& pick, const table& t, std::size_t count, bool own_row, fault refused, std::size_t spoilt)
{
    row_made made;
    for (std::size_t i = 0; i < count; ++i) {
        const column c = t.columns[i];
        if (i == spoilt) {
            made.cells.emplace_back(refused == fault::remark  ? pick.one_of(remarks)
                                    : refused == fault::empty ? ""
                                    : c == column::voltage    ? pick.one_of(bad_voltages)
                                                              : pick.one_of(bad_times));
        } else if (c == column::voltage || c == column::time) {
            const reading_kind kind = c == column::voltage ? reading_kind::voltage : reading_kind::time;
            reading_made reading = own_row ? number_typed(pick, false) : reading_in_cell(pick, kind, pick.pick(2));
            if (!words_fit(reading.text))  // too long to be read whole: then plainly
                reading = number_typed(pick, false);
            made.cells.push_back(reading.text);
            if (c == column::voltage)
                made.drop.voltage = reading.value;
            else
                made.times.push_back(reading.value);
        } else {
            // A refused row's lines end with the record, after the cell refused: so it is named at
            // its first line.
            const bool after_refused = i > spoilt && spoilt < count && !held_back.line_end_after_refused_cell;
            made.cells.push_back(passed_over(pick, t, i, own_row, refused != fault::none && !after_refused));
        }
    }
    for (unsigned more = refused == fault::many ? 1 + pick.pick(2) : 0; more > 0; --more)
        made.cells.emplace_back("1");
    return made;
}

double mean(const std::vector<double>& times)
{
    // A timing that no fall takes is the drop's time, as the program says it, not averaged away.
    for (const double time : times)
        if (!(time > 0 && std::isfinite(time)))
            return time;
    double sum = times[0];
    for (std::size_t i = 1; i < times.size(); ++i)
        sum += times[i];
    return times.size() > 1 ? sum / static_cast<double>(times.size()) : sum;
}

// Between two cells of a table of blanks: blanks, or U+3000 between two that are numbers; the
// cell `spoilt` is none.
std::string between(choices& pick, const table& t, std::size_t i, std::size_t spoilt)
{
    if (t.separator != 0)
        return std::string(1, t.separator);
    const auto number = [&](std::size_t at) {
        return at >= t.columns.size() || (t.columns[at] != column::own && (at != spoilt || !held_back.refused_part_shown));
    };
    return blanks(pick, number(i - 1) && number(i));
}

// Whether the cells may be written apart by blanks alone, as `200 20` below `voltage,time`: each
// a word, and the line short enough to be read whole.
bool as_words(const std::vector<std::string>& cells, char separator)
{
    std::size_t length = 0;
    for (const std::string& c : cells) {
        if (c.empty() || c.find_first_of(std::string{' ', '\t', '"', '\r', '\n', separator}) != c.npos)
            return false;
        length += c.size() + 1;
    }
    return length <= 40;
}

// A row; refused at random where `may_refuse`.
void row(choices& pick, class_file& file, const table& t, bool own_row, bool may_refuse)
{
    fault refused = own_row || !may_refuse || pick.pick(8) < 7 ? fault::none : static_cast<fault>(1 + pick.pick(5));
    if (refused == fault::empty && t.separator == 0)
        refused = fault::few;
    const auto columns = static_cast<unsigned>(t.columns.size()), needed = static_cast<unsigned>(t.needed);
    // A row that stops before the voltage's cell is named at another line.
    const auto voltage =
        static_cast<unsigned>(std::find(t.columns.begin(), t.columns.end(), column::voltage) - t.columns.begin());
    const unsigned fewest = held_back.short_row_line ? voltage + 1 : 1;
    if (refused == fault::few && fewest >= needed)
        refused = fault::many;
    const std::size_t count = own_row || refused == fault::many ? columns
                              : refused == fault::few          ? fewest + pick.pick(needed - fewest)
                                                               : needed + pick.pick(columns - needed + 1);
    std::size_t spoilt = spoilt_cell(pick, t, count, refused);
    if (refused == fault::remark && spoilt == count) {
        refused = fault::bad_word;
        spoilt = spoilt_cell(pick, t, count, refused);
    }
    row_made made;
    for (int tried = 0; tried == 0 || (refused == fault::none && try_again(pick, made.drop.voltage, made.drop.time, tried - 1));
         ++tried) {
        made = row_cells(pick, t, count, own_row, refused, spoilt);
        // The drop's time is the mean of its times, added in the columns' order, as the program does,
        // or the first that no fall takes.
        if (refused == fault::none)
            made.drop.time = mean(made.times);
    }
    const bool words = t.separator != 0 && !own_row && pick.pick(6) == 5 && as_words(made.cells, t.separator);
    const std::size_t start = file.text.size();
    // The cells apart as the table has them, or by a blank where U+3000 made too long a word.
    const auto joined = [&](bool plain) {
        std::string line;
        for (std::size_t i = 0; i < made.cells.size(); ++i) {
            if (i > 0)
                line += words || plain ? " " : between(pick, t, i, spoilt);
            if (i < count && t.columns[i] == column::voltage)
                made.drop.at = start + line.size();
            line += own_row || words ? made.cells[i] : cell(pick, t, made.cells[i]);
        }
        return line;
    };
    std::string line = joined(false);
    if (t.separator == 0 && !words_fit(line))
        line = joined(true);
    file.text += line;
    end_line(pick, file, t.separator == 0 && pick.pick(4) == 3);
    if (refused != fault::none) {
        file.refused.push_back(start);
        return;
    }
    made.drop.said_at = start;
    file.drops.push_back(made.drop);
}

}  // namespace

void write_table(choices& pick, class_file& file)
{
    table t;
    const bool own = pick.pick(6) == 5;
    const bool read = own ? own_heading(pick, file, t) : heading(pick, file, t);
    const std::size_t refused = file.refused.size(), drops = file.drops.size();
    while (pick.left()) {
        maybe_empty_line(pick, file);
        // Before the first drop, a line of words that name no column is a title, passed over.
        row(pick, file, t, own, t.separator != 0 || file.drops.size() > drops);
    }
    if (!read) {  // a column in another unit: no line below it is read
        file.drops.clear();
        file.refused.resize(refused);
    }
}

