#include "readings.hpp"

namespace {

// Whether the line that `first` begins, before any reading, is a heading, as "U/V t/s" or
// "电压 时间": a line of words of a heading. It is read to its end to tell.
bool heading(drop_rules& r, piece& first)
{
    if (!r.by_lines || r.words.read_a_reading || !first.word.heading(r.utf8_only()))
        return false;
    for (piece word;;) {
        read_piece(r.words, word, true);
        if (word.got == reading::end_of_input)
            return true;
        if (word.got == reading::number || !word.word.heading(r.utf8_only()))
            return false;
    }
}

bool is_whole_number(std::string_view word)
{
    return !word.empty() && word.find_first_not_of("0123456789") == word.npos;
}

// The line of `time`, which holds `readings` so far, is refused with its drop, the rest counted.
outcome crowded(drop_rules& r, const piece& voltage, const piece& time, std::size_t readings,
                refusal& why)
{
    const bool voltage_here = voltage.line == time.line;
    const piece& first = voltage_here ? voltage : time;
    const piece& second = voltage_here ? time : r.words.ahead[0];
    why = {.word = {}, .line = time.line,
           .readings = readings + readings_left(r.words),
           .drop_number = is_whole_number(first.word.kept()) && first.value < second.value,
           .takes_drop = true};
    r.words.ahead_count = 0;
    return outcome::refused;
}

// From a file, a line holds one drop at most. What follows the time on its line is read: a
// reading there is the next drop's voltage, unless the voltage is on the line too or a third
// reading follows; then the line is refused whole, with the drop. So it is for a word that is no
// number.
outcome rest_of_line(drop_rules& r, const piece& voltage, const piece& time, refusal& why)
{
    if (const int c = next(r.words); c == EOF || is_line_end(c))
        return outcome::reading;  // as most lines do, the line ends with the time
    std::size_t readings = voltage.line == time.line ? 2 : 1;
    for (; readings <= 2; ++readings) {
        if (!look_ahead(r.words))
            return outcome::reading;
        piece& p = r.words.ahead[r.words.ahead_count - 1];
        if (p.got != reading::number) {
            why = {.word = p.word, .line = p.line, .takes_drop = true};
            r.words.ahead_count = 0;  // what is left of it until the next is read
            return outcome::refused;
        }
    }
    return crowded(r, voltage, time, readings, why);
}

}  // namespace

outcome read_voltage(drop_rules& r, piece& voltage, refusal& why)
{
    for (;;) {
        next_piece(r.words, voltage);
        if (voltage.got == reading::end_of_input)
            return outcome::ended;
        if (voltage.got == reading::number)
            return outcome::reading;
        if (!heading(r, voltage)) {
            why = {.word = voltage.word, .line = voltage.line, .takes_drop = true};
            return outcome::refused;
        }
    }
}

outcome read_time(drop_rules& r, const piece& voltage, piece& time, refusal& why)
{
    next_piece(r.words, time);
    if (time.got == reading::end_of_input)
        return outcome::ended;
    if (time.got == reading::number)
        return r.by_lines ? rest_of_line(r, voltage, time, why) : outcome::reading;
    why = {.word = time.word, .line = time.line, .takes_drop = time.line == voltage.line};
    return outcome::refused;
}

bool drop_line(drop_rules& r)
{
    // Before the first reading, a number among what is dropped is one: no heading comes after it.
    if (r.by_lines && !r.words.read_a_reading)
        readings_left(r.words);
    return skip_line(r.words) || !broken(r.words.in, r.words.out);
}

bool take_drop(drop_rules& r, const piece& voltage, const piece& time)
{
    // Typed at a terminal, readings go on a line each or both on one, as the person likes.
    const bool split = r.by_lines && voltage.line != time.line &&
                       (r.last_time_line == voltage.line || r.words.ahead_count > 0);
    r.last_time_line = time.line;
    return split;
}
