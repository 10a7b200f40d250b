#include "dialogue.hpp"

#include <istream>
#include <ostream>
#include <string>

#include "charge.hpp"
#include "picture.hpp"
#include "readings.hpp"
#include "results.hpp"
#include "shown_word.hpp"

namespace {

// One run of the dialogue: the streams, and what it knows of the input read so far.
struct session {
    word_reader words;
    drop_rules rules;
    std::ostream& out;
    std::ostream& err;
    const dialogue_setting& where;
    const messages& said;
    bool reported = false;  // a message was written
};

// Puts a message, a row or the end on a line of their own at a terminal.
void start_line(session& s)
{
    if (s.words.cursor.needs_line_end(s.words.text_held()))
        put(s.out, "\n");
    s.words.cursor.wrote_line();
}

void report(session& s, std::string_view text)
{
    start_line(s);
    s.out.flush();  // keeps the order when both streams go to one place
    say(s.err, s.said, text);
    s.reported = true;
}

// "line N: ", or as GNU names a file's line, "FILE:N: ".
std::string at_line(const session& s, long long line)
{
    if (!s.rules.by_lines)
        return {};
    if (s.where.file_name.empty())
        return fill(s.said.at_line, {std::to_string(line)});
    return std::string(s.where.file_name) + ':' + std::to_string(line) + ": ";
}

// The message for `why`.
std::string refusal_text(session& s, const refusal& why)
{
    if (why.word == nullptr)
        return fill(s.said.crowded_line, {std::to_string(why.readings)}) +
               (why.drop_number ? s.said.drop_number_hint : std::string());
    typed_word& word = why.word->word;
    const charset typed = word.typed_in(s.rules.utf8_only());
    const hint suggested = word.suggested(s.rules.utf8_only(), !s.rules.by_lines);
    return fill(s.said.not_a_number, {shown_word(word.kept(), typed, s.where.shown_in)}) +
           s.said.hints[static_cast<std::size_t>(suggested)];
}

// Drops the rest of the refused line and says why. False, with nothing said, if the input or the
// output failed meanwhile.
bool refuse(session& s, const refusal& why)
{
    const std::string text = at_line(s, why.line) + refusal_text(s, why);
    if (!drop_line(s.rules))
        return false;
    report(s, text);
    return true;
}

// What a split drop's message adds: where it is left out, if anywhere.
const std::string& left_out_text(const dialogue_setting& where, const messages& said)
{
    static const std::string nowhere;
    if (where.form == answer_as::table)
        return said.left_out;
    return where.tally != nullptr ? said.left_out_of_result : nowhere;
}

// What asking for a reading came to: a number, the end of the input, or a refused line that
// takes the drop's voltage with it, so that the drop starts again.
enum class answer { number, ended, again };

// Asks for a drop's voltage, or with `voltage` for its time: the time again after each word refused
// on a later line.
answer ask(session& s, std::string_view prompt, piece& p, const piece* voltage)
{
    for (;;) {
        put(s.out, prompt);
        if (!prompt.empty())
            s.words.cursor.wrote_prompt();
        refusal why;
        const outcome got = voltage != nullptr ? read_time(s.rules, *voltage, p, why)
                                               : read_voltage(s.rules, p, why);
        if (got == outcome::reading)
            return answer::number;
        if (got == outcome::ended || !refuse(s, why))
            return answer::ended;
        if (voltage == nullptr || why.takes_drop)
            return answer::again;
    }
}

// `lost` is a voltage whose time the input ended before.
int finish(session& s, const piece* lost)
{
    start_line(s);  // the shell's prompt, or a message, then starts on a line of its own
    // Nor is a file's last prompt left open where the summary follows, after any message.
    if (s.where.tally != nullptr && s.where.form == answer_as::dialogue && s.where.out == output_to::file)
        put(s.out, "\n");
    std::string reason;
    int status = s.reported ? 1 : 0;
    if (!s.out.flush()) {
        say_write_error(s.out, s.err, s.said);
        status = 1;
    } else if (failed(s.words.in, s.said, reason)) {
        say(s.err, s.said, (s.where.file_name.empty() ? s.said.read_error
                                                      : fill(s.said.file_read_error, {s.where.file_name})) +
                               reason);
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
    const bool terminal = where.out == output_to::terminal;
    const bool by_lines = where.in == input_from::file;
    const bool table = where.form == answer_as::table;
    const bool quiet = where.form != answer_as::dialogue;  // no prompts
    session s{.words = {.in = *input.rdbuf(), .out = out, .cursor = {terminal, terminal && !by_lines}, .ahead = {}},
              .rules = {.words = s.words, .by_lines = by_lines,
                        .input = where.input},
              .out = out, .err = err, .where = where, .said = said};
    const std::string_view voltage_prompt = quiet ? "" : texts.voltage;
    const std::string_view time_prompt = quiet ? "" : texts.time;
    if (table && where.header)
        put(out, table_header(!where.file_cell.empty()));
    piece voltage, time;
    for (;;) {
        const answer got_voltage = ask(s, voltage_prompt, voltage, nullptr);
        if (got_voltage == answer::ended)
            return finish(s, nullptr);
        if (got_voltage == answer::again)
            continue;
        const answer got_time = ask(s, time_prompt, time, &voltage);
        if (got_time == answer::ended)
            return finish(s, &voltage);
        if (got_time == answer::again)
            continue;
        const bool split = take_drop(s.rules, voltage, time);
        const charge_result result = compute_charge(voltage.value, time.value);
        if (where.tally != nullptr)
            split ? where.tally->add_left_out() : where.tally->add(result);
        if (where.picture != nullptr && !split && is_counted(result))
            where.picture->add(voltage.line, voltage.value, time.value, result);
        if (table) {
            start_line(s);
            if (!split)
                write_row(out, where.file_cell, voltage.line, {voltage.value, voltage.word.kept()},
                          {time.value, time.word.kept()}, result);
        } else if (!quiet) {
            write_result(out, texts, result);  // right after the prompt where nothing was echoed
            s.words.cursor.wrote_line();
        }
        if (split)
            report(s, at_line(s, time.line) + fill(said.split_drop, {std::to_string(voltage.line)}) +
                          left_out_text(where, said));
    }
}
