#include "drops.hpp"

#include <istream>
#include <ostream>
#include <string>

#include "charge.hpp"
#include "output.hpp"
#include "readings.hpp"
#include "shown_word.hpp"

namespace {

// One run of the reading: the streams, and what it knows of the input read so far.
struct session {
    word_reader words;
    drop_rules rules;
    std::ostream& out;
    std::ostream& err;
    const reading_setting& where;
    const messages& said;
    output_sink& sink;
    padded_text prompts[2];  // the voltage's and the time's
    refusal why = {};             // the last; made once, as it holds a whole word
    bool reported = false;  // a message was written
};

void report(session& s, std::string_view text)
{
    start_line(s.words);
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
std::string refusal_text(session& s, refusal& why)
{
    if (!why.word)
        return fill(s.said.crowded_line, {std::to_string(why.readings)}) +
               (why.drop_number ? s.said.drop_number_hint : std::string());
    typed_word& word = *why.word;
    const charset typed = word.typed_in(s.rules.utf8_only());
    const hint suggested = word.suggested(s.rules.utf8_only(), !s.rules.by_lines);
    return fill(s.said.not_a_number, {shown_word(word.kept(), typed, s.where.shown_in)}) +
           s.said.hints[static_cast<std::size_t>(suggested)];
}

// Drops the rest of the refused line and says why. False, with nothing said, if the input or the
// output failed meanwhile.
bool refuse(session& s, refusal& why)
{
    const std::string text = at_line(s, why.line) + refusal_text(s, why);
    if (!drop_line(s.rules))
        return false;
    report(s, text);
    return true;
}

// What asking for a reading came to: a number, the end of the input, or a refused line that
// takes the drop's voltage with it, so that the drop starts again.
enum class answer { number, ended, again };

// Asks for a drop's voltage, or with `voltage` for its time: the time again after each word refused
// on a later line.
answer ask(session& s, piece& p, const piece* voltage)
{
    const padded_text& prompt = s.prompts[voltage != nullptr];
    for (;;) {
        put(s.out, prompt);
        if (!prompt.text.empty())
            s.words.cursor.wrote_prompt();
        const outcome got = voltage != nullptr ? read_time(s.rules, *voltage, p, s.why)
                                               : read_voltage(s.rules, p, s.why);
        if (got == outcome::reading)
            return answer::number;
        if (got == outcome::ended || !refuse(s, s.why))
            return answer::ended;
        if (voltage == nullptr || s.why.takes_drop)
            return answer::again;
    }
}

// `lost` is a voltage whose time the input ended before.
int finish(session& s, const piece* lost)
{
    start_line(s.words);  // the shell's prompt, or a message, then starts on a line of its own
    std::visit([&](auto& sink) { sink.end_of_input(s.words); }, s.sink);
    std::string reason;
    const bool read_failed = failed(s.words.in, s.said, reason);
    int status = s.reported || read_failed || lost != nullptr ? 1 : 0;
    // The output is flushed where the output ends; before a message here, to keep the order.
    if ((read_failed || lost != nullptr) && !s.out.flush()) {
        // said where the output ends
    } else if (read_failed) {
        say(s.err, s.said, (s.where.file_name.empty() ? s.said.read_error
                                                      : fill(s.said.file_read_error, {s.where.file_name})) +
                               reason);
    } else if (lost != nullptr) {
        say(s.err, s.said, at_line(s, lost->line) + s.said.lost_drop);
    }
    if (!s.out)
        status = 1;
    // Messages that could not be written leave no trace but the status, as in coreutils.
    return s.err.flush() ? status : 1;
}

}  // namespace

int read_drops(std::istream& input, std::ostream& out, std::ostream& err, const reading_setting& where,
               const messages& said, output_sink& sink)
{
    const bool terminal = where.out == output_to::terminal;
    const bool by_lines = where.in == input_from::file;
    session s{.words = {.in = *input.rdbuf(), .out = out, .cursor = {terminal, terminal && !by_lines}, .ahead = {}},
              .rules = {.words = s.words, .by_lines = by_lines, .input = where.input},
              .out = out, .err = err, .where = where, .said = said, .sink = sink, .prompts = {}, .why = {}};
    std::visit([&](auto& to) { s.prompts[0] = padded_text(to.prompt(false)), s.prompts[1] = padded_text(to.prompt(true)); }, sink);
    piece voltage, time;
    for (;;) {
        const answer got_voltage = ask(s, voltage, nullptr);
        if (got_voltage == answer::ended)
            return finish(s, nullptr);
        if (got_voltage == answer::again)
            continue;
        const answer got_time = ask(s, time, &voltage);
        if (got_time == answer::ended)
            return finish(s, &voltage);
        if (got_time == answer::again)
            continue;
        const bool split = take_drop(s.rules, voltage, time);
        const charge_result result = compute_charge(voltage.value, time.value);
        const std::string_view note = std::visit(
            [&](auto& to) {
                to.drop({voltage, time, result, split}, s.words);
                return to.left_out_note();
            },
            sink);
        if (split)
            report(s, at_line(s, time.line) + fill(said.split_drop, {std::to_string(voltage.line)}) +
                          std::string(note));
    }
}
