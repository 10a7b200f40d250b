#include "readings.hpp"

#include <iterator>
#include <utility>

#include "reading_lines.hpp"
#include "unicode.hpp"

namespace {

// Where a part stands in a reading's form: label 0, sign 1, number 2, unit 3.
int first_stage(const word_part& w)
{
    return w.label != reading_name::none ? 0 : w.sign ? 1 : w.has_number ? 2 : 3;
}
int last_stage(const word_part& w)
{
    return w.unit != unit_kind::none ? 3 : w.has_number ? 2 : w.sign ? 1 : 0;
}

// Whether `c`, after a reading and the blanks after it, may begin its unit: not where the line
// ends or the next reading begins, as after nearly every reading.
bool may_begin_unit(int c)
{
    return !(c == EOF || is_line_end(c) || is_digit(c) || c == '+' || c == '-' || c == '.' || c == '#');
}

}  // namespace

namespace {

bool is_v(std::string_view word) { return word == "V" || word == "v"; }

bool begins_with_sign(std::string_view text)
{
    for (const std::string_view sign : {"=", ":", "\xef\xbc\x9d", "\xef\xbc\x9a", "\xa3\xbd", "\xa3\xba"})
        if (text.starts_with(sign))  // = : ＝ ： in ASCII, UTF-8 and GBK
            return true;
    return false;
}

// Whether a sign begins the next word on the line, as after the V of "t=20 V = 200", which is then
// the voltage's label, not the time's unit. The word is read whole and held to be read again: what
// the input holds of it so far may be only the first byte of ＝.
bool sign_follows(drop_rules& r)
{
    if (r.split_next < r.split_count)
        return begins_with_sign(r.ahead().split[r.split_next].word.kept());
    if (r.line_next == r.line_count) {
        read_piece(r.words, r.ahead().line_words[0], true);
        if (r.ahead().line_words[0].got == reading::end_of_input)
            return false;
        r.line_count = 1;
        r.line_next = 0;
    }
    return begins_with_sign(r.ahead().line_words[r.line_next].word.kept());
}

// The next part, into `after`, which must go on with a reading's form that stands at `last`.
bool goes_on(drop_rules& r, int last)
{
    part_read& after = r.ahead().scratch;
    after.kind = next_part(r, after.p, after.part, true);
    return after.kind == took::part && first_stage(after.part) == last + 1;
}

}  // namespace

void refuse_word(refusal& why, const piece& p, hint suggested, bool takes_drop)
{
    why = {.word = p.word, .line = p.line, .suggested = suggested, .takes_drop = takes_drop};
}

took next_part(drop_rules& r, piece& p, word_part& part, bool same_line, bool have)
{
    if (have) {
        // read already
    } else if (std::exchange(r.has_held, false)) {
        std::swap(p, r.ahead().held.p);
        std::swap(part, r.ahead().held.part);
        return r.ahead().held.kind;
    } else if (r.split_next < r.split_count) {
        std::swap(p, r.ahead().split[r.split_next++]);
    } else {
        // A word that is only ideographic spaces, or a comment after one, is passed over.
        for (;;) {
            if (r.line_next < r.line_count)
                std::swap(p, r.ahead().line_words[r.line_next++]);
            else if (same_line)
                read_piece(r.words, p, true);
            else
                next_piece(r.words, p);
            if (p.got != reading::not_a_number)
                break;
            r.split_count = split_word(r, p, r.ahead().split, read_ahead::queue_room);
            r.split_next = 0;
            if (p.got != reading::end_of_input)
                break;
        }
    }
    if (p.got == reading::end_of_input)
        return took::end;
    if (p.got == reading::number) {
        // As nearly every word is: its text is the piece's own.
        part.label = reading_name::none;
        part.sign = false;
        part.has_number = true;
        part.unit = unit_kind::none;
        return took::part;
    }
    return parts_of(r, p, part) ? took::part : took::none;
}

took read_item(drop_rules& r, piece& p, item& it, bool same_line, refusal& why, bool have)
{
    word_part part;
    const took t = next_part(r, p, part, same_line, have);
    if (t != took::part) {
        if (t == took::none)
            refuse_word(why, p, hint::none, true);
        return t;
    }
    it = {.label = part.label, .unit = part.unit};
    int last = last_stage(part);
    part_read& after = r.ahead().scratch;
    if (first_stage(part) >= 1 && !part.has_number) {
        // A lone V before a sign is the voltage's label; a sign or a unit alone begins nothing.
        const bool lone_unit = first_stage(part) == 3;
        if (!lone_unit || part.unit != unit_kind::volt || !goes_on(r, 0)) {
            refuse_word(why, p, lone_unit ? hint::unit : hint::none, true);
            return took::none;
        }
        it.label = reading_name::voltage;
        last = 0;
    } else if (first_stage(part) == 1) {
        refuse_word(why, p, hint::none, true);  // =263: a sign with no label
        return took::none;
    } else {
        after.kind = took::end;
    }
    // The sign and the number may come in words of their own: U = 263.
    for (bool first = true; last < 2; first = false) {
        if (!(first && after.kind == took::part) && !goes_on(r, last)) {
            refuse_word(why, p, hint::none, true);
            return took::none;
        }
        after.kind = took::end;
        it.unit = r.ahead().scratch.part.unit;
        last = last_stage(r.ahead().scratch.part);
        if (r.ahead().scratch.part.has_number)
            std::swap(p, r.ahead().scratch.p);
    }
    if (last == 3)
        return took::part;
    // The unit may be the next word, 334 V; else that word is held for what comes after.
    skip_blanks(r.words);
    if (r.split_next == r.split_count && r.line_next == r.line_count && !may_begin_unit(next(r.words)))
        return took::part;
    part_read& held = r.ahead().held;
    held.kind = next_part(r, held.p, held.part, true);
    if (held.kind == took::part && first_stage(held.part) == 3 && !held.part.has_number &&
        !(is_v(held.p.word.kept()) && sign_follows(r)))
        it.unit = held.part.unit;
    else
        r.has_held = held.kind != took::end;
    return took::part;
}

hint unit_fault(const item& it, reading_name asked)
{
    if (it.label != reading_name::none && asked != reading_name::none && it.label != asked)
        return hint::swapped;
    const reading_name named = it.label != reading_name::none ? it.label : asked;
    switch (it.unit) {
    case unit_kind::none: return hint::none;
    case unit_kind::scaled: return hint::unit;
    case unit_kind::volt: return named == reading_name::voltage ? hint::none : hint::swapped;
    case unit_kind::second: return named == reading_name::time ? hint::none : hint::swapped;
    }
    return hint::none;
}

bool line_ends(drop_rules& r)
{
    if (r.has_held || r.split_next < r.split_count || r.line_next < r.line_count)
        return false;
    skip_blanks(r.words);
    const int c = next(r.words);
    return c == EOF || is_line_end(c);
}

void forget_line(drop_rules& r)
{
    r.has_held = false;
    r.split_count = r.split_next = 0;
    r.line_count = r.line_next = 0;
}

namespace {

// Typed at a terminal: the reading that the prompt asks for, its label naming it, if any.
outcome read_typed(drop_rules& r, piece& p, reading_name asked, bool takes_drop, refusal& why)
{
    item it;
    const took t = read_item(r, p, it, false, why);
    if (t == took::end)
        return outcome::ended;
    if (t == took::part) {
        const hint fault = unit_fault(it, asked);
        if (fault == hint::none)
            return asked == reading_name::voltage ? outcome::voltage : outcome::drop;
        refuse_word(why, p, fault, true);
    }
    why.takes_drop = takes_drop;
    return outcome::refused;
}

}  // namespace

outcome read_voltage(drop_rules& r, piece& voltage, piece& time, refusal& why)
{
    if (r.by_lines)
        return read_file_line(r, voltage, time, why, false);
    return read_typed(r, voltage, reading_name::voltage, true, why);
}

outcome read_time(drop_rules& r, piece& voltage, piece& time, refusal& why)
{
    if (r.by_lines)
        return read_file_line(r, voltage, time, why, true);
    const outcome got = read_typed(r, time, reading_name::time, false, why);
    if (got == outcome::refused)
        why.takes_drop = why.line == voltage.line;
    return got;
}

bool drop_line(drop_rules& r)
{
    forget_line(r);
    // Before the first reading, a number among what is dropped is one: no heading comes after it.
    if (r.by_lines && !r.words.read_a_reading)
        readings_left(r.words);
    return skip_line(r.words) || !broken(r.words.in, r.words.out);
}
