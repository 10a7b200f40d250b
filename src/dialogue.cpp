#include "dialogue.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <istream>
#include <ostream>

#include "charge.hpp"
#include "number.hpp"

namespace {

// One run of the dialogue: the streams, and what it knows of the input read so far.
struct session {
    std::streambuf& in;
    std::ostream& out;
    std::ostream& err;
    const console& where;
    const messages& said;
    std::string word;        // the first bytes of the word read last
    long long line = 1;      // the line that the next character is on
    std::string glued_time;  // the time of the drop above, if a bad word was glued to it
};

int next(session& s) { return peek(s.in, s.out); }

// Takes the character that next() gave.
void take(session& s, int c)
{
    s.in.sbumpc();
    s.line += c == '\n';
}

// Drops the rest of the line. True if a line end ended it, false if the input did.
bool skip_line(session& s)
{
    int c = next(s);
    for (; c != EOF && c != '\n'; c = next(s))
        take(s, c);
    if (c == EOF)
        return false;
    take(s, c);
    return true;
}

// Whether a number just read runs on, with no white space, into what follows it.
bool touching(session& s)
{
    const int c = next(s);
    return c != EOF && !is_space(c);
}

// Whether it runs on into a word that no number can begin, as in 250,5 or 200V.
bool glued(session& s)
{
    const int c = next(s);
    return c != EOF && !is_space(c) && !may_begin_number(c);
}

std::string message_about(const session& s, long long word_line)
{
    const messages& said = s.said;
    // A file with a byte-order mark is read as UTF-8 in any locale; in another character set its
    // words can only be shown escaped.
    const charset words = s.where.marked != nullptr && *s.where.marked ? charset::utf8 : s.where.typed;
    std::string text;
    if (s.where.numbered)
        text = fill(said.at_line, std::to_string(word_line));
    text += fill(said.not_a_number, shown_word(s.word, words, s.where.typed));
    if (!s.glued_time.empty())
        text += fill(said.glued_time, shown_word(s.glued_time, words, s.where.typed));
    switch (hint_for(s.word, words, !s.glued_time.empty())) {
    case hint::full_width:
        return text + said.full_width_hint;
    case hint::comma:
        return text + said.comma_hint;
    case hint::none:
        return text;
    }
    return text;
}

// Reports the word that failed as a number, completed to the next white space, and drops the rest
// of its line. False, with nothing reported, if the input or the output failed meanwhile.
// `waited` says that the prompt was shown before the line was read.
bool reject(session& s, long long word_line, bool waited)
{
    for (int c = next(s); c != EOF && !is_space(c); c = next(s)) {
        if (s.word.size() < kept_length)
            s.word.push_back(static_cast<char>(c));
        take(s, c);
    }
    const bool line_ended = skip_line(s);
    if (!line_ended && broken(s.in, s.out))
        return false;
    // A terminal's cursor is at the start of a line only where it echoed the typed line end after
    // the prompt; elsewhere the message needs a line of its own.
    if (s.where.terminal && !(s.where.echoed && waited && line_ended))
        s.out << '\n';
    s.out.flush();  // keeps the order when both streams go to one place
    say(s.err, s.said, message_about(s, word_line));
    s.glued_time.clear();
    return true;
}

void write(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// What asking for a reading came to: a number, the end of the input, or a word that takes the
// drop's voltage with it, so that the drop starts again.
enum class answer { number, ended, again };

// Writes the prompt and reads a number, asking again after each bad word. `voltage_word`, when
// not empty, is the voltage that the word to come runs on from, as in 200-V: if that word is bad,
// it is rejected with the voltage, and nothing is computed from the pieces. So is a voltage
// glued to a word that no number can begin, with `whole_words`.
answer ask(session& s, std::string_view prompt, bool whole_words, std::string voltage_word,
           double& value)
{
    for (;;) {
        write(s.out, prompt);
        // Whether the word to come is typed, and so echoed, after the prompt: nothing is held
        // for reading, in the buffer or by the system (in_avail asks both), but white space left
        // from the line before.
        while (s.in.in_avail() > 0 && is_space(s.in.sgetc()))
            take(s, s.in.sgetc());
        const bool waited = s.in.in_avail() <= 0;
        int c = next(s);
        for (; is_space(c); c = next(s))
            take(s, c);
        if (c == EOF)
            return answer::ended;
        const long long word_line = s.line;
        const reading got = read_number(s.in, s.out, s.word, value);
        if (got == reading::end_of_input)
            return answer::ended;
        if (got == reading::number && !(whole_words && glued(s))) {
            // A number that still runs on may yet turn out part of a bad word, which the time
            // above is then glued to.
            if (!touching(s))
                s.glued_time.clear();
            return answer::number;
        }
        const bool with_voltage = !voltage_word.empty() && got == reading::not_a_number;
        if (with_voltage)
            s.word = (voltage_word + s.word).substr(0, kept_length);
        if (!reject(s, word_line, waited))
            return answer::ended;
        if (with_voltage)
            return answer::again;
        voltage_word.clear();  // the next word is on a line of its own
    }
}

// Formats the three result lines in one piece; the stream's default format for a double is six
// significant digits in %g style, which to_chars gives exactly and without a locale.
void write_result(std::ostream& out, const texts& labels, const charge_result& result)
{
    char line[256];
    char* end = line;
    const auto put = [&](std::string_view text) {
        text.copy(end, text.size());
        end += text.size();
    };
    const auto put_double = [&](double value) {
        end = std::to_chars(end, line + sizeof line, value, std::chars_format::general, 6).ptr;
        *end++ = '\n';
    };
    put(labels.electric_charge);
    put_double(result.electric_charge);
    put(labels.number);
    end = std::to_chars(end, line + sizeof line, result.number).ptr;
    *end++ = '\n';
    put(labels.electron);
    put_double(result.electron);
    out.write(line, end - line);
}

// Whether `buffer` has failed, and with it the system's reason, as coreutils writes it: after
// a separator, or nothing when the buffer gives none.
bool failed(std::streambuf& buffer, const messages& said, std::string& reason)
{
    errno = 0;
    if (buffer.pubsync() != -1)
        return false;
    reason = errno != 0 ? fill(said.reason, std::strerror(errno)) : std::string();
    return true;
}

int finish(session& s, bool inside_drop)
{
    if (s.where.terminal)
        s.out << '\n';  // the shell's prompt, or a message, then starts on a line of its own
    std::string reason;
    int status = 0;
    if (!s.out.flush()) {
        say_write_error(s.out, s.err, s.said);
        status = 1;
    } else if (failed(s.in, s.said, reason)) {
        say(s.err, s.said, s.said.read_error + reason);
        status = 1;
    } else if (inside_drop) {
        say(s.err, s.said, s.said.lost_drop);
        status = 1;
    }
    // Messages that could not be written leave no trace but the status, as in coreutils.
    return s.err.flush() ? status : 1;
}

}  // namespace

bool say(std::ostream& err, const messages& said, std::string_view text)
{
    err << said.program << text << '\n';
    return static_cast<bool>(err.flush());
}

void say_write_error(std::ostream& out, std::ostream& err, const messages& said)
{
    std::string reason;
    failed(*out.rdbuf(), said, reason);
    say(err, said, said.write_error + reason);
}

int run_dialogue(std::istream& input, std::ostream& out, std::ostream& err, const texts& labels,
                 const console& where, const messages& said)
{
    session s{*input.rdbuf(), out, err, where, said, {}, 1, {}};
    for (;;) {
        double voltage = 0.0;
        double time = 0.0;
        if (ask(s, labels.voltage, true, {}, voltage) == answer::ended)
            return finish(s, false);
        const std::string voltage_word = touching(s) ? s.word : std::string();
        const answer got = ask(s, labels.time, false, voltage_word, time);
        if (got == answer::ended)
            return finish(s, true);
        if (got == answer::again)
            continue;
        // The drop is answered before the rest of the word is read; the next message names it.
        s.glued_time = touching(s) ? s.word : std::string();
        write_result(out, labels, compute_charge(voltage, time));
    }
}
