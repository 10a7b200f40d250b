#include "dialogue.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <istream>
#include <ostream>

#include "charge.hpp"
#include "number.hpp"

namespace {

// Drops the rest of the line. True if a line end ended it, false if the input did.
bool skip_line(std::streambuf& in, std::ostream& out)
{
    int c = peek(in, out);
    for (; c != EOF && c != '\n'; c = peek(in, out))
        in.sbumpc();
    if (c == EOF)
        return false;
    in.sbumpc();
    return true;
}

// Reports the word that failed as a number, completed to the next white space, and drops the rest
// of its line. False, with nothing reported, if the input or the output failed meanwhile.
// `waited` says that the prompt was shown before the line was read.
bool reject(std::streambuf& in, std::ostream& out, std::ostream& err, std::string& word,
            const console& where, bool waited)
{
    for (int c = peek(in, out); c != EOF && !is_space(c); c = peek(in, out)) {
        const int taken = in.sbumpc();
        if (word.size() < kept_length)
            word.push_back(static_cast<char>(taken));
    }
    const bool line_ended = skip_line(in, out);
    if (!line_ended && broken(in, out))
        return false;
    // A terminal's cursor is at the start of a line only where it echoed the typed line end after
    // the prompt; elsewhere the message needs a line of its own.
    if (where.terminal && !(where.echoed && waited && line_ended))
        out << '\n';
    out.flush();  // keeps the order when both streams go to one place
    err << "oil_drop: not a number: " << shown_word(word, where.typed) << '\n' << std::flush;
    return true;
}

void write(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Writes the prompt and reads a number, asking again after each bad word. False at end of input.
bool ask(std::streambuf& in, std::ostream& out, std::ostream& err, std::string_view prompt,
         const console& where, std::string& word, double& value)
{
    for (;;) {
        write(out, prompt);
        // Whether the word to come is typed, and so echoed, after the prompt: nothing is held
        // for reading, in the buffer or by the system (in_avail asks both), but white space left
        // from the line before.
        while (in.in_avail() > 0 && is_space(in.sgetc()))
            in.sbumpc();
        const bool waited = in.in_avail() <= 0;
        switch (read_number(in, out, word, value)) {
        case reading::number:
            return true;
        case reading::end_of_input:
            return false;
        case reading::not_a_number:
            if (!reject(in, out, err, word, where, waited))
                return false;
            break;
        }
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

// Whether `buffer` has failed, and with it the system's reason, as coreutils writes it: ": "
// and the text, or nothing when the buffer gives none.
bool failed(std::streambuf& buffer, std::string& reason)
{
    errno = 0;
    if (buffer.pubsync() != -1)
        return false;
    reason = errno != 0 ? std::string(": ") + std::strerror(errno) : std::string();
    return true;
}

int finish(std::streambuf& in, std::ostream& out, std::ostream& err, bool terminal,
           bool inside_drop)
{
    if (terminal)
        out << '\n';  // the shell's prompt, or a message, then starts on a line of its own
    std::string reason;
    int status = 0;
    if (!out.flush()) {
        failed(*out.rdbuf(), reason);
        err << "oil_drop: write error on standard output" << reason << '\n';
        status = 1;
    } else if (failed(in, reason)) {
        err << "oil_drop: read error on standard input" << reason << '\n';
        status = 1;
    } else if (inside_drop) {
        err << "oil_drop: input ended before the fall time; the last drop was lost\n";
        status = 1;
    }
    // Messages that could not be written leave no trace but the status, as in coreutils.
    return err.flush() ? status : 1;
}

}  // namespace

int run_dialogue(std::istream& input, std::ostream& out, std::ostream& err, const texts& labels,
                 const console& where)
{
    std::streambuf& in = *input.rdbuf();
    std::string word;
    for (;;) {
        double voltage = 0.0;
        double time = 0.0;
        if (!ask(in, out, err, labels.voltage, where, word, voltage))
            return finish(in, out, err, where.terminal, false);
        if (!ask(in, out, err, labels.time, where, word, time))
            return finish(in, out, err, where.terminal, true);
        write_result(out, labels, compute_charge(voltage, time));
    }
}
