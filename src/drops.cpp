#include "drops.hpp"

#include <istream>
#include <ostream>
#include <string>

#include "charge.hpp"
#include "output.hpp"
#include "readings.hpp"
#include "shown_word.hpp"
#include "summary.hpp"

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
    input_report read = {};       // the drops handed on, and the messages said
};

void report(session& s, std::string_view text)
{
    start_line(s.words);
    s.out.flush();  // keeps the order when both streams go to one place
    say(s.err, s.said, text);
    ++s.read.messages;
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
    const messages& said = s.said;
    const std::string count = std::to_string(why.count);
    const auto hint_text = [&](hint h) -> const std::string& { return said.hints[static_cast<std::size_t>(h)]; };
    const auto shown = [&](typed_word& word) {
        return shown_word(word.kept(), word.typed_in(s.rules.utf8_only()), s.where.shown_in);
    };
    const std::string lost =
        why.voltage_line > 0 ? fill(said.voltage_lost, {std::to_string(why.voltage_line)}) : std::string();
    switch (why.what) {
    case refusal::kind::word: break;
    case refusal::kind::crowded: return fill(said.crowded_line, {count}) + lost + hint_text(why.suggested);
    case refusal::kind::lone_reading: return said.lone_reading;
    case refusal::kind::two_readings: return fill(said.two_readings, {count}) + lost;
    case refusal::kind::cells: return fill(said.cell_count, {count, std::to_string(why.named)});
    case refusal::kind::empty_cell: return said.empty_cell;
    case refusal::kind::remark: return fill(said.remark_cell, {shown(*why.word)});
    case refusal::kind::wrong_unit: return fill(said.wrong_unit, {shown(*why.word)});
    case refusal::kind::time_first: return fill(said.time_first, {shown(*why.word)});
    case refusal::kind::labels: return fill(said.labels_mixed, {shown(*why.word)}) + hint_text(hint::labels);
    }
    typed_word& word = *why.word;
    // The word's own hint, unless the line's rules tell more: a remark's only where the word has none.
    hint suggested = word.suggested(s.rules.utf8_only(), !s.rules.by_lines);
    if (why.suggested != hint::none && (why.suggested != hint::remark || suggested == hint::none))
        suggested = why.suggested;
    return fill(said.not_a_number, {shown(word)}) + hint_text(suggested);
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

// Says why a drop's results cannot be a drop's, where they cannot: a failure it would be to
// report them as a success.
void check_drop(session& s, const piece& voltage, const piece& time, const charge_result& result)
{
    const impossible_charge why = why_impossible(voltage.value, time.value, result);
    const messages& said = s.said;
    std::string_view reason;
    switch (why) {
    case impossible_charge::none: return;
    case impossible_charge::no_fall_time: reason = said.no_fall_time; break;
    case impossible_charge::no_voltage: reason = said.no_voltage; break;
    case impossible_charge::not_a_number: reason = said.reading_not_a_number; break;
    case impossible_charge::below_one: reason = said.below_one_charge; break;
    case impossible_charge::beyond_count: reason = said.beyond_count; break;
    }
    std::string text = at_line(s, voltage.line) + fill(said.impossible_drop, {reason});
    if (swapped_would_count(voltage.value, time.value))
        text += said.hints[static_cast<std::size_t>(hint::swapped)];
    std::visit([&](auto& sink) { text += sink.no_row_note(); }, s.sink);
    report(s, text);
}

// `lost` is a voltage whose time the input ended before.
input_report finish(session& s, const piece* lost)
{
    start_line(s.words);  // the shell's prompt, or a message, then starts on a line of its own
    std::visit([&](auto& sink) { sink.end_of_input(s.words); }, s.sink);
    std::string reason;
    const bool read_failed = failed(s.words.in, s.said, reason);
    int status = s.read.messages > 0 || read_failed || lost != nullptr ? 1 : 0;
    // The output is flushed where the output ends; before a message here, to keep the order.
    if ((read_failed || lost != nullptr) && !s.out.flush()) {
        // said where the output ends
    } else if (read_failed) {
        say(s.err, s.said, (s.where.file_name.empty() ? s.said.read_error
                                                      : fill(s.said.file_read_error, {s.where.file_name})) +
                               reason);
        ++s.read.messages;
    } else if (lost != nullptr) {
        say(s.err, s.said, at_line(s, lost->line) + s.said.lost_drop);
        ++s.read.messages;
    }
    if (!s.out)
        status = 1;
    // Messages that could not be written leave no trace but the status, as in coreutils.
    s.read.status = s.err.flush() ? status : 1;
    return s.read;
}

}  // namespace

input_report read_drops(std::istream& input, std::ostream& out, std::ostream& err, const reading_setting& where,
               const messages& said, output_sink& sink)
{
    const bool terminal = where.out == output_to::terminal;
    const bool by_lines = where.in == input_from::file;
    session s{.words = {.in = *input.rdbuf(), .out = out, .cursor = {terminal, terminal && !by_lines}},
              .rules = {.words = s.words, .by_lines = by_lines, .input = where.input},
              .out = out, .err = err, .where = where, .said = said, .sink = sink, .prompts = {}, .why = {}};
    std::visit([&](auto& to) { s.prompts[0] = padded_text(to.prompt(false)), s.prompts[1] = padded_text(to.prompt(true)); }, sink);
    piece voltage, time;
    // A voltage waits for its time; after a refused word on a later line it waits on, unless the
    // refusal takes the drop.
    bool waits = false;
    const auto ask = [&](bool time_asked) {
        const padded_text& prompt = s.prompts[time_asked];
        put(out, prompt);
        if (!prompt.text.empty())
            s.words.cursor.wrote_prompt();
    };
    for (;;) {
        ask(waits);
        const outcome got = waits ? read_time(s.rules, voltage, time, s.why)
                                  : read_voltage(s.rules, voltage, time, s.why);
        if (got == outcome::ended || (got == outcome::refused && !refuse(s, s.why)))
            return finish(s, waits ? &voltage : nullptr);
        if (got == outcome::refused) {
            waits = waits && !s.why.takes_drop;
            continue;
        }
        if (got == outcome::voltage) {
            waits = true;
            continue;
        }
        if (!waits)  // the time came on the voltage's line, read with it
            ask(true);
        waits = false;
        const charge_result result = compute_charge(voltage.value, time.value);
        std::visit([&](auto& to) { to.drop({voltage, time, result}, s.words); }, sink);
        ++s.read.drops;
        check_drop(s, voltage, time, result);
    }
}
