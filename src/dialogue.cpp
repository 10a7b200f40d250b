#include "dialogue.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <system_error>

#include "charge.hpp"

namespace {

// The C locale's white space, whatever locale the process is in.
bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// The next input character, not yet taken. Pending output goes out first whenever nothing is held
// for reading, in the buffer or by the system, since only then can reading block; a file piped in
// thus costs no write per line.
// Once the output has failed there is nothing left to answer for, so the input counts as ended.
int peek(std::streambuf& in, std::ostream& out)
{
    if (in.in_avail() <= 0)
        out.flush();
    return out ? in.sgetc() : EOF;
}

// How much of a word is kept to be shown: enough to cut it between whole characters.
constexpr std::size_t kept_length = shown_length + 4;

// Rounding a decimal to a double depends on at most 767 significant digits; beyond these only
// whether any later digit is non-zero matters.
constexpr std::size_t kept_digits = 800;

// Exponents beyond this are as good as infinite, and cannot overflow when digits shift them.
constexpr std::int64_t exponent_limit = 1'000'000'000'000;

// A decimal number as it is read: its significant digits, the first kept_digits of them, and the
// power of ten that they, read as a whole number, are scaled by.
struct decimal {
    char digits[kept_digits + 1];
    std::size_t count = 0;
    bool dropped_nonzero = false;
    std::int64_t scale = 0;

    void add(char digit, bool fraction)
    {
        if (count == 0 && digit == '0') {
            scale -= fraction;
        } else if (count < kept_digits) {
            digits[count++] = digit;
            scale -= fraction;
        } else {
            dropped_nonzero |= digit != '0';
            scale += !fraction;
        }
    }

    // The digits of a mantissa's text: sign, digits, point, digits, up to any exponent.
    void add(std::string_view text)
    {
        bool fraction = false;
        for (const char c : text) {
            if (c == '.')
                fraction = true;
            else if (c == 'e' || c == 'E')
                break;
            else if (is_digit(c))
                add(c, fraction);
        }
    }
};

// Converts a number's text. Out of range, strtod gives the infinity, or the zero or subnormal,
// with its sign; the numeric locale is never changed from "C", so it reads a decimal point.
double to_double(const char* text, std::size_t size)
{
    const char* first = text + (text[0] == '+' ? 1 : 0);  // from_chars takes no leading plus
    double value = 0.0;
    if (std::from_chars(first, text + size, value).ec == std::errc{})
        return value;
    return std::strtod(text, nullptr);
}

// The digits, with a 1 after the kept ones standing for any non-zero dropped, are exact enough for
// correct rounding. An exponent beyond +-100000 gives the same infinity or zero as any larger one.
double to_double(bool negative, const decimal& number, std::int64_t exponent)
{
    if (number.count == 0)
        return negative ? -0.0 : 0.0;
    std::int64_t power = number.scale + exponent;
    char text[kept_digits + 32];
    char* end = text;
    if (negative)
        *end++ = '-';
    end = std::copy(number.digits, number.digits + number.count, end);
    if (number.dropped_nonzero) {
        *end++ = '1';
        --power;
    }
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, std::clamp<std::int64_t>(power, -100000, 100000)).ptr;
    *end = '\0';
    return to_double(text, static_cast<std::size_t>(end - text));
}

// Whether reading stopped because the input or the output failed, not because the input ended.
// What was read last may then be cut short, and is not used.
bool broken(std::streambuf& in, const std::ostream& out) { return !out || in.pubsync() == -1; }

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

// The grammar is the stream's: white space skipped, then the longest run of sign, digits, one
// point and an exponent, which must hold a digit in its mantissa and, if an exponent was begun,
// in the exponent.
reading read_number(std::streambuf& in, std::ostream& out, std::string& word, double& value)
{
    int c = peek(in, out);
    for (; is_space(c); c = peek(in, out))
        in.sbumpc();
    if (c == EOF)
        return reading::end_of_input;
    word.clear();
    // A number is kept whole in `word` while it fits, and read from there. Beyond that its
    // mantissa's digits go to `number`, those kept so far first.
    decimal number;
    bool fraction = false;
    bool in_exponent = false;
    const auto take = [&] {
        if (word.size() < kept_length) {
            word.push_back(static_cast<char>(c));
            if (word.size() == kept_length)
                number.add(word);
        } else if (!in_exponent && is_digit(c)) {
            number.add(static_cast<char>(c), fraction);
        }
        in.sbumpc();
        c = peek(in, out);
    };
    const bool negative = c == '-';
    if (c == '+' || c == '-')
        take();
    bool mantissa = false;
    for (; is_digit(c); take())
        mantissa = true;
    if (c == '.') {
        fraction = true;
        for (take(); is_digit(c); take())
            mantissa = true;
    }
    bool exponent_digits = true;
    std::int64_t exponent = 0;
    if (mantissa && (c == 'e' || c == 'E')) {
        in_exponent = true;
        take();
        const bool exponent_negative = c == '-';
        if (c == '+' || c == '-')
            take();
        for (exponent_digits = false; is_digit(c); take()) {
            exponent = std::min(exponent * 10 + (c - '0'), exponent_limit);
            exponent_digits = true;
        }
        if (exponent_negative)
            exponent = -exponent;
    }
    if (c == EOF && broken(in, out))
        return reading::end_of_input;
    if (!mantissa || !exponent_digits)
        return reading::not_a_number;
    value = word.size() < kept_length ? to_double(word.c_str(), word.size())
                                      : to_double(negative, number, exponent);
    return reading::number;
}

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
