#include "dialogue.hpp"

#include <charconv>
#include <cmath>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

#include "charge.hpp"
#include "hints.hpp"
#include "number.hpp"
#include "shown_word.hpp"

namespace {

// One reading, or a word that is none, as it was read.
struct piece {
    reading got = reading::end_of_input;
    double value = 0.0;
    long long line = 1;    // the line it begins on
    bool touches = false;  // a number that runs on, with no white space, into what follows
    bool waited = false;   // typed after its prompt was shown, and so echoed after it
    std::string word;      // its first kept_length bytes; a bad word's up to the white space
};

// One run of the dialogue: the streams, and what it knows of the input read so far.
struct session {
    std::streambuf& in;
    std::ostream& out;
    std::ostream& err;
    const dialogue_setting& where;
    const messages& said;
    long long line = 1;          // the line that the next character is on
    bool after_cr = false;       // a CR ended the last line: an LF now belongs to that line end
    bool behind_typing = false;  // at a terminal that echoes, the cursor stands behind typed text
    // Pieces read ahead, first to come first: past a number that ran on, past a drop's time on
    // its line, and past such a piece that runs on again, to judge it. Never more than two.
    piece ahead[2];
    std::size_t ahead_count = 0;
    long long last_time_line = 0;
    bool reported = false;       // a message was written
};

int next(session& s) { return peek(s.in, s.out); }

bool is_line_end(int c) { return c == '\n' || c == '\r'; }

// Takes the character that next() gave. A line ends at LF, CR LF or a lone CR.
void take(session& s, int c)
{
    s.in.sbumpc();
    s.line += c == '\r' || (c == '\n' && !s.after_cr);
    s.after_cr = c == '\r';
    s.behind_typing = !is_line_end(c);
}

// Drops the rest of the line. True if a line end ended it, false if the input did.
bool skip_line(session& s)
{
    int c = next(s);
    for (; c != EOF && !is_line_end(c); c = next(s))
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

// Reads the next reading, or the next word that is none, whole, into `p`. White space before it
// is skipped unless `same_line`, where a line end stops the reading with nothing read.
void read_piece(session& s, piece& p, bool waited, bool same_line = false)
{
    p.got = reading::end_of_input;
    p.touches = false;
    p.waited = waited;
    int c = next(s);
    for (; is_space(c) && !(same_line && is_line_end(c)); c = next(s))
        take(s, c);
    if (c == EOF || is_space(c))
        return;
    s.after_cr = false;
    s.behind_typing = true;
    p.line = s.line;
    p.got = read_number(s.in, s.out, p.word, p.value);
    if (p.got == reading::number) {
        p.touches = touching(s);
    } else if (p.got == reading::not_a_number) {
        for (c = next(s); c != EOF && !is_space(c); c = next(s)) {
            if (p.word.size() < kept_length)
                p.word.push_back(static_cast<char>(c));
            take(s, c);
        }
    }
}

// Whether there is an `i`-th piece ahead, read now if need be; on `same_line`, only a piece on
// the line of the last one read.
bool look_ahead(session& s, std::size_t i, bool same_line = false)
{
    for (; s.ahead_count <= i; ++s.ahead_count) {
        read_piece(s, s.ahead[s.ahead_count], false, same_line);
        if (s.ahead[s.ahead_count].got == reading::end_of_input)
            return false;
    }
    return true;
}

// Takes the first piece ahead into `p`.
void take_ahead(session& s, piece& p)
{
    std::swap(p, s.ahead[0]);
    std::swap(s.ahead[0], s.ahead[1]);
    --s.ahead_count;
}

// The piece read ahead, or else the next one, after the prompt for it was written.
void next_piece(session& s, piece& p)
{
    if (s.ahead_count > 0) {
        take_ahead(s, p);
        return;
    }
    // Whether the word to come is typed, and so echoed, after the prompt: nothing is held for
    // reading, in the buffer or by the system (in_avail asks both), but white space left from
    // the line before.
    while (s.in.in_avail() > 0 && is_space(s.in.sgetc()))
        take(s, s.in.sgetc());
    read_piece(s, p, s.in.in_avail() <= 0);
}

std::string joined(std::string_view first, std::string_view second)
{
    return std::string(first).append(second).substr(0, kept_length);
}

// Puts a table's next line, or a message, on a line of its own at a terminal that echoed text
// typed without a line end (Ctrl-D sends it so). A line end that came with the text, not yet
// read, was echoed with it.
void end_typed_line(session& s)
{
    const bool line_end_echoed = s.in.in_avail() > 0 && is_line_end(s.in.sgetc());
    if (s.where.terminal && s.where.echoed && s.behind_typing && !line_end_echoed)
        s.out << '\n';
    s.behind_typing = false;
}

void report(session& s, std::string_view text)
{
    s.out.flush();  // keeps the order when both streams go to one place
    say(s.err, s.said, text);
    s.reported = true;
    s.behind_typing = false;
}

std::string at_line(const session& s, long long line)
{
    return s.where.numbered ? fill(s.said.at_line, std::to_string(line)) : std::string();
}

// Reports `word`, which begins on `first`'s line, as no number, and drops the rest of its line.
// `last` answered the prompt written last. False, with nothing reported, if the input or the output
// failed meanwhile.
bool refuse(session& s, std::string_view word, const piece& first, const piece& last)
{
    const bool line_ended = skip_line(s);
    if (!line_ended && broken(s.in, s.out))
        return false;
    // A terminal's cursor is at the start of a line only where it echoed the typed line end after
    // the prompt; elsewhere the message needs a line of its own. A table's rows end their lines:
    // there only typed text leaves the cursor behind it.
    if (s.where.table)
        end_typed_line(s);
    else if (s.where.terminal && !(s.where.echoed && last.waited && line_ended))
        s.out << '\n';
    const charset typed = charset_of_word(word, s.where.input != nullptr && s.where.input->words_are_utf8());
    report(s, at_line(s, first.line) +
                  fill(s.said.not_a_number, shown_word(word, typed, s.where.shown_in)) +
                  s.said.hints[static_cast<std::size_t>(hint_for(word, typed, !s.where.numbered))]);
    return true;
}

void write(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// What asking for a reading came to: a number, the end of the input, or a bad word that takes
// the drop's voltage with it, so that the drop starts again.
enum class answer { number, ended, again };

// Whether the `i`-th piece ahead is a word that is no number: what a number that runs on into it
// is refused with.
bool word_ahead(session& s, std::size_t i)
{
    return look_ahead(s, i) && s.ahead[i].got == reading::not_a_number;
}

// Whether `p` is no reading: a word that is no number, or a number that runs on into one, which
// is judged by reading one reading past it. `word` gets what is refused; a number read past `p`
// stays ahead for the next reading.
bool refused(session& s, const piece& p, std::string& word)
{
    if (p.got == reading::number && !p.touches)
        return false;
    word = p.word;
    if (p.got != reading::number)
        return true;
    if (!word_ahead(s, 0))
        return false;
    piece after;
    take_ahead(s, after);  // refused with `p`
    word = joined(word, after.word);
    return true;
}

// Asks for the voltage. One that runs on is judged by what it runs into before the time is asked
// for: 200V is refused whole, 200-20 is two readings.
answer ask_voltage(session& s, std::string_view prompt, piece& voltage)
{
    write(s.out, prompt);
    next_piece(s, voltage);
    if (voltage.got == reading::end_of_input)
        return answer::ended;
    std::string word;
    if (!refused(s, voltage, word))
        return answer::number;
    return refuse(s, word, voltage, voltage) ? answer::again : answer::ended;
}

// Asks for the time of `voltage`, again after each bad word on a later line. A time is judged as
// the voltage is: 20s and 20-V are refused, 20-5 is a time and the next drop's voltage. A bad word
// on the voltage's line takes the voltage with it.
answer ask_time(session& s, std::string_view prompt, const piece& voltage, piece& time)
{
    for (;;) {
        write(s.out, prompt);
        next_piece(s, time);
        if (time.got == reading::end_of_input)
            return answer::ended;
        std::string word;
        if (!refused(s, time, word))
            return answer::number;
        // A voltage that ran on into this word is shown with it.
        const piece& first = voltage.touches ? voltage : time;
        if (!refuse(s, voltage.touches ? joined(voltage.word, word) : word, first, time))
            return answer::ended;
        if (time.line == voltage.line)
            return answer::again;
    }
}

// Whether a drop whose readings are on two lines shares one of them with another reading, so
// that a reading may be missing or extra. What follows the time on its line is read ahead, and
// judged: a number that runs on into a word that is none is no reading.
bool crowded(session& s, const piece& voltage, const piece& time)
{
    if (s.last_time_line == voltage.line)
        return true;
    if (!look_ahead(s, 0, true) || s.ahead[0].got != reading::number || s.ahead[0].line != time.line)
        return false;
    return !s.ahead[0].touches || !word_ahead(s, 1);
}

// The stream's default precision for a double, in its %g style.
constexpr int significant_digits = 6;

// A line of output built in place: the results of one drop fit in it many times over.
class line_builder {
public:
    void put(std::string_view text)
    {
        text.copy(end_, text.size());
        end_ += text.size();
    }
    void put(char c) { *end_++ = c; }
    // As the stream's default format would, which to_chars gives exactly and without a locale.
    void put_result(double value)
    {
        end_ = std::to_chars(end_, std::end(line_), value, std::chars_format::general,
                             significant_digits).ptr;
    }
    // The shortest text that reads back as the same double, as 18.6 or 1e-05.
    void put_shortest(double value, std::string_view typed) { end_ = shortest_text(value, typed, end_); }
    void put(long long number) { end_ = std::to_chars(end_, std::end(line_), number).ptr; }
    void write(std::ostream& out) const { out.write(line_, end_ - line_); }

private:
    char line_[512];
    char* end_ = line_;
};

void write_result(std::ostream& out, const labels& texts, const charge_result& result)
{
    line_builder line;
    line.put(texts.electric_charge);
    line.put_result(result.electric_charge);
    line.put('\n');
    line.put(texts.number);
    line.put(static_cast<long long>(result.number));
    line.put('\n');
    line.put(texts.electron);
    line.put_result(result.electron);
    line.put('\n');
    line.write(out);
}

constexpr std::string_view table_header = "line,voltage,time,electric_charge,number,electron\n";

// A drop's row of the table: its line, its readings as read and its results as the dialogue
// writes them, but for a not-a-number's sign, which a spreadsheet would not read.
void write_row(std::ostream& out, const piece& voltage, const piece& time, const charge_result& result)
{
    line_builder line;
    const auto put_result = [&](double value) {
        if (std::isnan(value))
            line.put("nan");
        else
            line.put_result(value);
    };
    line.put(voltage.line);
    line.put(',');
    line.put_shortest(voltage.value, voltage.word);
    line.put(',');
    line.put_shortest(time.value, time.word);
    line.put(',');
    put_result(result.electric_charge);
    line.put(',');
    line.put(static_cast<long long>(result.number));
    line.put(',');
    put_result(result.electron);
    line.put('\n');
    line.write(out);
}

int finish(session& s, bool inside_drop)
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

int run_dialogue(std::istream& input, std::ostream& out, std::ostream& err, const labels& texts,
                 const dialogue_setting& where, const messages& said)
{
    session s{.in = *input.rdbuf(), .out = out, .err = err, .where = where, .said = said, .ahead = {}};
    // A table has no prompts.
    const std::string_view voltage_prompt = where.table ? "" : texts.voltage;
    const std::string_view time_prompt = where.table ? "" : texts.time;
    if (where.table)
        write(out, table_header);
    piece voltage, time;
    for (;;) {
        const answer got_voltage = ask_voltage(s, voltage_prompt, voltage);
        if (got_voltage == answer::ended)
            return finish(s, false);
        if (got_voltage == answer::again)
            continue;
        const answer got_time = ask_time(s, time_prompt, voltage, time);
        if (got_time == answer::ended)
            return finish(s, true);
        if (got_time == answer::again)
            continue;
        // Typed at a terminal, readings go on a line each or both on one, as the person likes.
        const bool split = where.numbered && voltage.line != time.line && crowded(s, voltage, time);
        const charge_result result = compute_charge(voltage.value, time.value);
        if (where.table) {
            end_typed_line(s);
            write_row(out, voltage, time, result);
        } else {
            write_result(out, texts, result);
        }
        if (split)
            report(s, at_line(s, time.line) + fill(said.split_drop, std::to_string(voltage.line)));
        s.last_time_line = time.line;
    }
}
