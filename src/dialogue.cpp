#include "dialogue.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>

#include "charge.hpp"

namespace {

// The C locale's white space, whatever locale the process is in.
bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// The next input character, not yet taken. Pending output goes out first whenever the input
// buffer is empty, since only then can reading block; a file piped in thus costs no write per line.
// Once the output has failed there is nothing left to answer for, so the input counts as ended.
int peek(std::streambuf& in, std::ostream& out)
{
    if (in.in_avail() <= 0)
        out.flush();
    return out ? in.sgetc() : EOF;
}

enum class reading { number, not_a_number, end_of_input };

double to_double(const std::string& word)
{
    // from_chars takes no leading plus.
    const char* first = word.data() + (word[0] == '+' ? 1 : 0);
    double value = 0.0;
    if (std::from_chars(first, word.data() + word.size(), value).ec == std::errc{})
        return value;
    // Out of range: strtod gives the infinity or the zero with its sign. The numeric locale is
    // never changed from "C", so strtod reads a decimal point.
    return std::strtod(word.c_str(), nullptr);
}

// Reads a number the way `std::istream >> double` does in the C locale: white space skipped, then
// the longest run of sign, digits, one point and an exponent, which must hold a digit in its
// mantissa and, if an exponent was begun, in the exponent. What was taken is left in `word`.
// Unlike the stream, a number too large for a double is read as an infinity, not rejected.
reading read_number(std::streambuf& in, std::ostream& out, std::string& word, double& value)
{
    int c = peek(in, out);
    for (; is_space(c); c = peek(in, out))
        in.sbumpc();
    if (c == EOF)
        return reading::end_of_input;
    word.clear();
    const auto take = [&] {
        word.push_back(static_cast<char>(c));
        in.sbumpc();
        c = peek(in, out);
    };
    if (c == '+' || c == '-')
        take();
    bool mantissa = false;
    for (; is_digit(c); take())
        mantissa = true;
    if (c == '.')
        for (take(); is_digit(c); take())
            mantissa = true;
    bool exponent = true;
    if (mantissa && (c == 'e' || c == 'E')) {
        take();
        if (c == '+' || c == '-')
            take();
        for (exponent = false; is_digit(c); take())
            exponent = true;
    }
    if (!mantissa || !exponent)
        return reading::not_a_number;
    value = to_double(word);
    return reading::number;
}

// Shows at most this much of a rejected word, so that a line of garbage stays one short line.
constexpr std::size_t shown_length = 40;

// Reports the word that failed as a number, completed to the next white space, and drops the rest
// of its line. Control characters are shown escaped so that they cannot steer the terminal.
void reject(std::streambuf& in, std::ostream& out, std::ostream& err, std::string& word)
{
    int c = peek(in, out);
    for (; c != EOF && !is_space(c); c = peek(in, out)) {
        const int taken = in.sbumpc();
        if (word.size() <= shown_length)
            word.push_back(static_cast<char>(taken));
    }
    for (; c != EOF && c != '\n'; c = peek(in, out))
        in.sbumpc();
    if (c == '\n')
        in.sbumpc();

    std::string shown;
    std::size_t length = word.size() > shown_length ? shown_length : word.size();
    while (length > 0 && length < word.size() && (word[length] & 0xC0) == 0x80)
        --length;  // not inside a UTF-8 character
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(word[i]);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    if (length < word.size())
        shown += "...";
    out.flush();  // keeps the order when both streams go to one place
    err << "oil_drop: not a number: " << shown << '\n' << std::flush;
}

void write(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Writes the prompt and reads a number, asking again after each bad word. False at end of input.
bool ask(std::streambuf& in, std::ostream& out, std::ostream& err, std::string_view prompt,
         std::string& word, double& value)
{
    for (;;) {
        write(out, prompt);
        switch (read_number(in, out, word, value)) {
        case reading::number:
            return true;
        case reading::end_of_input:
            return false;
        case reading::not_a_number:
            reject(in, out, err, word);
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

int finish(std::ostream& out, std::ostream& err, bool terminal, bool inside_drop)
{
    if (terminal)
        out << '\n';  // the shell's prompt then starts on a line of its own
    if (!out.flush()) {
        err << "oil_drop: write error on standard output\n" << std::flush;
        return 1;
    }
    if (inside_drop) {
        err << "oil_drop: input ended before the fall time; the last drop was lost\n"
            << std::flush;
        return 1;
    }
    return 0;
}

}  // namespace

int run_dialogue(std::istream& input, std::ostream& out, std::ostream& err, const texts& labels,
                 bool terminal)
{
    std::streambuf& in = *input.rdbuf();
    std::string word;
    for (;;) {
        double voltage = 0.0;
        double time = 0.0;
        if (!ask(in, out, err, labels.voltage, word, voltage))
            return finish(out, err, terminal, false);
        if (!ask(in, out, err, labels.time, word, time))
            return finish(out, err, terminal, true);
        write_result(out, labels, compute_charge(voltage, time));
    }
}
