#include <tuple>
#include <utility>

#include "reading_lines.hpp"

// A file's lines: each read whole, its readings counted, before a drop is taken from it.

namespace {

// The readings on a line beyond a drop's two, read to its end.
std::size_t readings_beyond(drop_rules& r, refusal& why)
{
    std::size_t count = 0;
    for (item it;;) {
        const took t = read_item(r, r.ahead().extra, it, true, why);
        if (t == took::end)
            return count;
        count += t == took::part;
    }
}

outcome crowded(long long line, std::size_t count, bool numbered, long long voltage_line, refusal& why)
{
    why = {.what = refusal::kind::crowded, .word = {}, .line = line, .count = count, .voltage_line = voltage_line,
           .suggested = numbered ? hint::drop_number : hint::heading, .takes_drop = true};
    return outcome::refused;
}

// A line with one reading: a drop lost where the file holds a drop a line, else the reading asked for.
outcome one_reading(drop_rules& r, piece& p, const item& it, bool waits, refusal& why)
{
    if (r.layout == layout::drop_a_line) {
        why = {.what = refusal::kind::lone_reading, .word = {}, .line = p.line, .takes_drop = true};
        return outcome::refused;
    }
    r.layout = layout::reading_a_line;
    if (const hint fault = unit_fault(it, waits ? reading_name::time : reading_name::voltage); fault != hint::none) {
        refuse_word(why, p, fault, !waits);
        return outcome::refused;
    }
    r.drop_taken |= waits;
    return waits ? outcome::drop : outcome::voltage;
}

// A line with a drop's two readings, both bare, or both labelled, in either order.
outcome two_readings(drop_rules& r, piece& voltage, piece& time, item first, item second, refusal& why)
{
    const bool labelled = first.label != reading_name::none;
    if (labelled != (second.label != reading_name::none) || (labelled && first.label == second.label)) {
        why = {.what = refusal::kind::labels, .word = time.word, .line = time.line, .takes_drop = true};
        return outcome::refused;
    }
    if (first.label == reading_name::time) {
        std::swap(voltage, time);
        std::swap(first, second);
    }
    for (const auto& [p, it, asked] : {std::tuple<const piece&, const item&, reading_name>{voltage, first, reading_name::voltage},
                                       {time, second, reading_name::time}}) {
        if (const hint fault = unit_fault(it, asked); fault != hint::none) {
            refuse_word(why, p, fault, true);
            return outcome::refused;
        }
    }
    r.layout = layout::drop_a_line;
    r.drop_taken = true;
    return outcome::drop;
}

// The rest of a drop's line after `voltage`, a plain number, read as quick_drop reads it.
bool quick_rest(drop_rules& r, piece& voltage, piece& time)
{
    skip_blanks(r.words);
    read_piece(r.words, time, true);
    if (time.got != reading::number)
        return hand_back(r, voltage, time, time.got == reading::end_of_input ? 1 : 2);
    int c = next(r.words);
    if (c == ' ' || c == '\t') {
        skip_blanks(r.words);
        c = next(r.words);
    }
    return c == EOF || is_line_end(c) || hand_back(r, voltage, time, 2);
}

// A drop's line as nearly every line is, two plain numbers and its end, read at once; else its
// words are left to be read again.
bool quick_drop(drop_rules& r, piece& voltage, piece& time)
{
    next_piece(r.words, voltage);
    return voltage.got == reading::number ? quick_rest(r, voltage, time) : hand_back(r, voltage, time, 1);
}

}  // namespace

outcome read_file_line(drop_rules& r, piece& voltage, piece& time, refusal& why, bool waits)
{
    if (r.refuse_all) {
        while (skip_line(r.words)) {
        }
        return outcome::ended;
    }
    if (r.layout == layout::drop_a_line && r.columns.count == 0 && !r.has_held && r.split_next == r.split_count &&
        r.line_next == r.line_count && quick_drop(r, voltage, time))
        return outcome::drop;
    piece& first = waits ? time : voltage;
    // Before the first drop a line may be a heading, but in a table of cells split at a separator.
    line_start start = line_start::again;
    while (start == line_start::again) {
        start = !waits && r.columns.separator == 0 ? read_line_start(r, first, why) : line_start::reading;
        if (start == line_start::ended)
            return outcome::ended;
        if (start == line_start::refused)
            return outcome::refused;
    }
    // A first line of two plain numbers, as most files begin, lays the file out at once.
    bool have_first = false;  // read, and not handed back to be read again
    if (start == line_start::number) {
        if (r.columns.count == 0 && r.layout != layout::reading_a_line && quick_rest(r, voltage, time))
            return two_readings(r, voltage, time, {}, {}, why);
        have_first = r.line_next == r.line_count;
        if (have_first && r.columns.count > 0) {  // a row's cells are read from its first
            hand_back(r, voltage, time, 1);
            have_first = false;
        }
    }
    if (r.columns.count > 0)
        return read_row(r, voltage, time, why);
    item first_item;
    const took t = read_item(r, first, first_item, false, why, have_first);
    if (t == took::end)
        return outcome::ended;
    if (t == took::none) {
        why.takes_drop = !waits;  // a voltage read on a line before waits on
        return outcome::refused;
    }
    // The second reading, and the count of any beyond it. A word after a drop's time that is no
    // reading may be a remark that the drop is void.
    piece& second = waits ? r.ahead().extra : time;
    item second_item;
    const took t2 = read_item(r, second, second_item, true, why);
    if (t2 == took::none)
        return outcome::refused;
    if (t2 == took::part && !line_ends(r)) {
        // A first reading that is a whole number below the next may count drops.
        const bool numbered = first.word.whole_number(r.utf8_only()) && first.value < second.value;
        item third;
        const took t3 = read_item(r, r.ahead().extra, third, true, why);
        if (t3 == took::none) {
            why.suggested = hint::remark;
            return outcome::refused;
        }
        if (t3 == took::part)
            return crowded(first.line, 3 + readings_beyond(r, why), numbered, waits ? voltage.line : 0, why);
    }
    if (t2 == took::end)
        return one_reading(r, first, first_item, waits, why);
    if (r.layout == layout::reading_a_line) {
        why = {.what = refusal::kind::two_readings, .word = {}, .line = first.line, .count = 2,
               .voltage_line = waits ? voltage.line : 0, .takes_drop = true};
        return outcome::refused;
    }
    return two_readings(r, voltage, time, first_item, second_item, why);
}
