#include "dialogue.hpp"

#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "charge.hpp"
#include "hints.hpp"
#include "number.hpp"
#include "results.hpp"
#include "shown_word.hpp"
#include "words.hpp"

namespace {

// One run of the dialogue: the streams, and what it knows of the input read so far.
struct session {
    word_reader words;
    std::ostream& out;
    std::ostream& err;
    const dialogue_setting& where;
    const messages& said;
    long long last_time_line = 0;  // of the last drop answered
    bool reported = false;         // a message was written
};

bool utf8_only(const session& s) { return s.where.input != nullptr && s.where.input->words_are_utf8(); }

// Puts a table's next line, or a message, on a line of its own at a terminal that echoed text
// typed without a line end (Ctrl-D sends it so). Text still held came with a line end: a terminal
// gives a line whole, and echoed all of it.
void end_typed_line(session& s)
{
    if (s.where.terminal && s.where.echoed && s.words.behind_typing && s.words.in.in_avail() <= 0)
        s.out << '\n';
    s.words.behind_typing = false;
}

void report(session& s, std::string_view text)
{
    s.out.flush();  // keeps the order when both streams go to one place
    say(s.err, s.said, text);
    s.reported = true;
    s.words.behind_typing = false;
}

std::string at_line(const session& s, long long line)
{
    return s.where.numbered ? fill(s.said.at_line, std::to_string(line)) : std::string();
}

// Drops the rest of the line and reports `text` about `line`. `last` answered the prompt written
// last. False, with nothing reported, if the input or the output failed meanwhile. Before the
// first reading, a number among what is dropped is one: no heading comes after it.
bool refuse(session& s, long long line, std::string_view text, const piece& last)
{
    if (s.where.numbered && !s.words.read_a_reading)
        readings_left(s.words);
    const bool line_ended = skip_line(s.words);
    if (!line_ended && broken(s.words.in, s.out))
        return false;
    // A terminal's cursor is at the start of a line only where it echoed the typed line end after
    // the prompt; elsewhere the message needs a line of its own. A table's rows end their lines:
    // there only typed text leaves the cursor behind it.
    if (s.where.table)
        end_typed_line(s);
    else if (s.where.terminal && !(s.where.echoed && last.waited && line_ended))
        s.out << '\n';
    report(s, at_line(s, line) + std::string(text));
    return true;
}

// Refuses `p`, a word that is no number, with the rest of its line.
bool refuse_word(session& s, piece& p, const piece& last)
{
    const charset typed = p.word.typed_in(utf8_only(s));
    const hint suggested = p.word.suggested(utf8_only(s), !s.where.numbered);
    return refuse(s, p.line,
                  fill(s.said.not_a_number, shown_word(p.word.kept(), typed, s.where.shown_in)) +
                      s.said.hints[static_cast<std::size_t>(suggested)],
                  last);
}

// Whether the line that `first` begins, before any reading, is a heading, as "U/V t/s" or
// "电压 时间": a line of words of a heading. It is read to its end to tell.
bool heading(session& s, piece& first)
{
    if (!s.where.numbered || s.words.read_a_reading || !first.word.heading(utf8_only(s)))
        return false;
    for (piece word;;) {
        read_piece(s.words, word, false, true);
        if (word.got == reading::end_of_input)
            return true;
        if (word.got == reading::number || !word.word.heading(utf8_only(s)))
            return false;
    }
}

void write(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// What asking for a reading came to: a number, the end of the input, or a refused line that
// takes the drop's voltage with it, so that the drop starts again.
enum class answer { number, ended, again };

answer ask_voltage(session& s, std::string_view prompt, piece& voltage)
{
    write(s.out, prompt);
    for (;;) {
        next_piece(s.words, voltage);
        if (voltage.got == reading::end_of_input)
            return answer::ended;
        if (voltage.got == reading::number)
            return answer::number;
        if (!heading(s, voltage))
            return refuse_word(s, voltage, voltage) ? answer::again : answer::ended;
    }
}

bool is_whole_number(std::string_view word)
{
    return !word.empty() && word.find_first_not_of("0123456789") == word.npos;
}

// Refuses the line of `time`, which holds `readings` so far, with its drop, counting the rest.
// A first reading that is a whole number below the next may be a drop's number in a column.
answer refuse_crowded(session& s, const piece& voltage, const piece& time, std::size_t readings)
{
    const bool voltage_here = voltage.line == time.line;
    const piece& first = voltage_here ? voltage : time;
    const piece& second = voltage_here ? time : s.words.ahead[0];
    const bool numbered = is_whole_number(first.word.kept()) && first.value < second.value;
    readings += readings_left(s.words);
    s.words.ahead_count = 0;
    const std::string text = fill(s.said.crowded_line, std::to_string(readings)) +
                             (numbered ? s.said.drop_number_hint : std::string());
    return refuse(s, time.line, text, time) ? answer::again : answer::ended;
}

// From a file, a line holds one drop at most. What follows the time on its line is read: a
// reading there is the next drop's voltage, unless the voltage is on the line too or a third
// reading follows; then the line is refused whole, with the drop. So it is for a word that is no
// number.
answer rest_of_line(session& s, const piece& voltage, const piece& time)
{
    if (const int c = next(s.words); c == EOF || is_line_end(c))
        return answer::number;  // as most lines do, the line ends with the time
    std::size_t readings = voltage.line == time.line ? 2 : 1;
    for (; readings <= 2; ++readings) {
        if (!look_ahead(s.words))
            return answer::number;
        piece& p = s.words.ahead[s.words.ahead_count - 1];
        if (p.got != reading::number) {
            const bool refused = refuse_word(s, p, time);
            s.words.ahead_count = 0;
            return refused ? answer::again : answer::ended;
        }
    }
    return refuse_crowded(s, voltage, time, readings);
}

// Asks for the time of `voltage`, again after each bad word on a later line. A bad word on the
// voltage's line takes the voltage with it.
answer ask_time(session& s, std::string_view prompt, const piece& voltage, piece& time)
{
    for (;;) {
        write(s.out, prompt);
        next_piece(s.words, time);
        if (time.got == reading::end_of_input)
            return answer::ended;
        if (time.got == reading::number)
            return s.where.numbered ? rest_of_line(s, voltage, time) : answer::number;
        if (!refuse_word(s, time, time))
            return answer::ended;
        if (time.line == voltage.line)
            return answer::again;
    }
}

// `lost` is a voltage whose time the input ended before.
int finish(session& s, const piece* lost)
{
    if (s.where.table)
        end_typed_line(s);
    else if (s.where.terminal)
        s.out << '\n';  // the shell's prompt, or a message, then starts on a line of its own
    std::string reason;
    int status = s.reported ? 1 : 0;
    if (!s.out.flush()) {
        say_write_error(s.out, s.err, s.said);
        status = 1;
    } else if (failed(s.words.in, s.said, reason)) {
        say(s.err, s.said, s.said.read_error + reason);
        status = 1;
    } else if (lost != nullptr) {
        say(s.err, s.said, at_line(s, lost->line) + s.said.lost_drop);
        status = 1;
    }
    // Messages that could not be written leave no trace but the status, as in coreutils.
    return s.err.flush() ? status : 1;
}

}  // namespace

int run_dialogue(std::istream& input, std::ostream& out, std::ostream& err, const labels& texts,
                 const dialogue_setting& where, const messages& said)
{
    session s{.words = {.in = *input.rdbuf(), .out = out, .ahead = {}}, .out = out, .err = err,
              .where = where, .said = said};
    // A table has no prompts.
    const std::string_view voltage_prompt = where.table ? "" : texts.voltage;
    const std::string_view time_prompt = where.table ? "" : texts.time;
    if (where.table)
        write(out, table_header);
    piece voltage, time;
    for (;;) {
        const answer got_voltage = ask_voltage(s, voltage_prompt, voltage);
        if (got_voltage == answer::ended)
            return finish(s, nullptr);
        if (got_voltage == answer::again)
            continue;
        const answer got_time = ask_time(s, time_prompt, voltage, time);
        if (got_time == answer::ended)
            return finish(s, &voltage);
        if (got_time == answer::again)
            continue;
        // From a file, a drop whose readings are on two lines, one of which holds another
        // reading, may pair readings of two drops. Typed at a terminal, readings go on a line
        // each or both on one, as the person likes.
        const bool split = where.numbered && voltage.line != time.line &&
                           (s.last_time_line == voltage.line || s.words.ahead_count > 0);
        const charge_result result = compute_charge(voltage.value, time.value);
        if (where.table) {
            end_typed_line(s);
            if (!split)
                write_row(out, voltage.line, {voltage.value, voltage.word.kept()},
                          {time.value, time.word.kept()}, result);
        } else {
            write_result(out, texts, result);
        }
        if (split)
            report(s, at_line(s, time.line) + fill(said.split_drop, std::to_string(voltage.line)) +
                          (where.table ? said.left_out : std::string()));
        s.last_time_line = time.line;
    }
}
