// Feeds arbitrary bytes to the dialogue and checks what it writes: only the five texts, numbers
// and line ends, in the order the dialogue allows; only the two kinds of message on standard error;
// the same answer whether the input arrives at once or a few bytes at a time; and, before every
// wait for input, all output flushed and ending in a prompt.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "dialogue.hpp"

namespace {

const texts& labels = gbk_texts;
const messages said = messages_in(language::english, charset::utf8);
constexpr std::string_view reject_message = "oil_drop: not a number: ";
constexpr std::string_view glued_start = " (glued to ";
constexpr std::string_view glued_end = ", which the drop above took as its time)";
const std::string_view hints[] = {" (switch the input method to half-width characters)",
                                  " (separate the readings with blanks; a decimal takes a point)"};
constexpr std::string_view end_message =
    "oil_drop: input ended before the fall time; the last drop was lost\n";

[[noreturn]] void fail(const char* what, std::string_view near)
{
    std::fprintf(stderr, "%s near \"%.*s\"\n", what, static_cast<int>(near.size()), near.data());
    std::abort();
}

bool ends_with_prompt(std::string_view text)
{
    return text.ends_with(labels.voltage) || text.ends_with(labels.time);
}

// Output kept in a small buffer until flushed, so that a wait can see what is still pending.
class output_buffer : public std::streambuf {
public:
    output_buffer() { setp(data_, data_ + sizeof data_); }
    bool pending() const { return pptr() != pbase(); }
    const std::string& flushed() const { return flushed_; }

private:
    int sync() override
    {
        flushed_.append(pbase(), pptr());
        setp(data_, data_ + sizeof data_);
        return 0;
    }
    int_type overflow(int_type c) override
    {
        sync();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    char data_[64];
    std::string flushed_;
};

// Input that arrives a few bytes at a time, like a terminal's lines; each arrival is a wait.
class trickling_input : public std::streambuf {
public:
    trickling_input(std::string_view data, const output_buffer& out) : data_(data), out_(out) {}

private:
    int_type underflow() override
    {
        if (out_.pending() || !ends_with_prompt(out_.flushed()))
            fail("waits for input with the prompt not shown", out_.flushed());
        if (next_ == data_.size())
            return traits_type::eof();
        const std::size_t size = std::min<std::size_t>(1 + next_ % 7, data_.size() - next_);
        char* first = const_cast<char*>(data_.data()) + next_;
        setg(first, first, first + size);
        next_ += size;
        return traits_type::to_int_type(*first);
    }
    std::string_view data_;
    const output_buffer& out_;
    std::size_t next_ = 0;
};

bool take(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

void expect(std::string_view& text, std::string_view prefix, const char* what)
{
    if (!take(text, prefix))
        fail(what, text);
}

bool take_digits(std::string_view& text)
{
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    text.remove_prefix(n);
    return n > 0;
}

// A number as the default stream format writes it, then a line end.
void take_number(std::string_view& text, bool integer)
{
    const std::string_view start = text;
    take(text, "-");
    if (integer ? !take_digits(text)
                : !(take(text, "inf") || take(text, "nan") ||
                    (take_digits(text) && (!take(text, ".") || take_digits(text)) &&
                     (!(take(text, "e+") || take(text, "e-")) || take_digits(text)))))
        fail("not a number", start);
    if (!take(text, "\n"))
        fail("number not ended by a line end", start);
}

// Walks the output through the dialogue's states; returns how many prompts were asked again and
// whether the input ended inside a drop.
std::pair<std::size_t, bool> check_output(std::string_view text)
{
    std::size_t again = 0;
    for (;;) {
        expect(text, labels.voltage, "expected the voltage prompt");
        while (take(text, labels.voltage))
            ++again;
        if (text.empty())
            return {again, false};
        expect(text, labels.time, "expected the time prompt");
        while (take(text, labels.time))
            ++again;
        if (text.empty())
            return {again, true};
        if (text.starts_with(labels.voltage)) {  // a bad word took the voltage with it
            ++again;
            continue;
        }
        expect(text, labels.electric_charge, "expected the charge");
        take_number(text, false);
        expect(text, labels.number, "expected the count");
        take_number(text, true);
        expect(text, labels.electron, "expected the charge per elementary charge");
        take_number(text, false);
    }
}

// A shown word: escapes well formed, no raw control byte, and between escapes only whole
// printable characters of the set (for UTF-8, no C1 control either).
void check_shown(std::string_view shown, charset typed)
{
    if (shown.empty())
        fail("empty shown word", shown);
    if (shown.ends_with("..."))
        shown.remove_suffix(3);
    std::string run;
    for (std::size_t i = 0; i <= shown.size(); ++i) {
        if (i == shown.size() || shown[i] == '\\') {
            if (shown_word(run, typed) != run)
                fail("unescaped bytes that are no printable character", shown);
            run.clear();
            if (i == shown.size())
                break;
            const std::string_view rest = shown.substr(i + 1);
            if (rest.starts_with('\\'))
                i += 1;
            else if (rest.size() >= 3 && rest[0] == 'x' && std::isxdigit(rest[1]) &&
                     std::isxdigit(rest[2]))
                i += 3;
            else
                fail("bad escape", shown.substr(i));
            continue;
        }
        const auto byte = static_cast<unsigned char>(shown[i]);
        if (byte < 0x20 || byte == 0x7f || (typed == charset::ascii && byte >= 0x80))
            fail("raw control or unknown byte in a message", shown);
        if (typed == charset::utf8 && byte == 0xc2 && i + 1 < shown.size() &&
            static_cast<unsigned char>(shown[i + 1]) < 0xa0)
            fail("raw C1 control in a message", shown);
        if (typed == charset::gb2312 && byte >= 0x80 && byte <= 0xa0)
            fail("raw C1 control in a message", shown);
        // A GB character's second byte may be a backslash: take the character whole.
        std::size_t length = 1;
        if (typed != charset::utf8 && typed != charset::ascii && byte >= 0x81 &&
            i + 1 < shown.size())
            length = shown[i + 1] >= '0' && shown[i + 1] <= '9' ? 4 : 2;
        run += shown.substr(i, length);
        i += length - 1;
    }
}

// Each line a rejection showing a word, or, last, the end inside a drop.
// "line N: " when lines are numbered: N counts from 1, never goes down, and stays within the input.
void check_line(std::string_view& text, bool numbered, long long& last, long long lines)
{
    if (!numbered)
        return;
    expect(text, "line ", "no line number");
    long long line = 0;
    for (; !text.empty() && text[0] >= '0' && text[0] <= '9'; text.remove_prefix(1))
        line = line * 10 + (text[0] - '0');
    expect(text, ": ", "bad line number");
    if (line < 1 || line < last || line > lines)
        fail("line number out of order or beyond the input", text);
    last = line;
}

std::size_t check_errors(std::string_view text, bool inside_drop, charset typed, bool numbered,
                         long long lines)
{
    long long last = 1;
    if (inside_drop && !(text.ends_with(end_message)))
        fail("no message for the lost drop", text);
    if (inside_drop)
        text.remove_suffix(end_message.size());
    std::size_t rejections = 0;
    while (!text.empty()) {
        expect(text, "oil_drop: ", "unexpected message");
        check_line(text, numbered, last, lines);
        expect(text, reject_message.substr(10), "unexpected message");
        const std::size_t end = text.find('\n');
        if (end == text.npos)
            fail("message without a line end", text);
        std::string_view line = text.substr(0, end);
        for (const std::string_view hint : hints)
            if (line.ends_with(hint))
                line.remove_suffix(hint.size());
        if (line.ends_with(glued_end)) {
            line.remove_suffix(glued_end.size());
            const std::size_t start = line.rfind(glued_start);
            if (start == line.npos)
                fail("bad note of a glued time", line);
            const std::string_view time = line.substr(start + glued_start.size());
            if (time.empty() || time.find_first_not_of("+-.0123456789eE") != time.npos)
                fail("the time a word was glued to is no number", line);
            line = line.substr(0, start);
        }
        if (line.size() > 4 * shown_length + 3)
            fail("shown word too long", line);
        check_shown(line, typed);
        text.remove_prefix(end + 1);
        ++rejections;
    }
    return rejections;
}

// What a terminal gets beside the same dialogue on a pipe, when the input is not typed there: a
// line end after each prompt that a rejected word answered (one followed at once by the same
// prompt again, or a time prompt by the voltage's when the word took the voltage with it), so
// that the message starts a line, and one at the end.
std::string on_terminal(std::string_view piped)
{
    std::string shown;
    while (!piped.empty()) {
        bool asked_again = false;
        for (const std::string_view prompt : {labels.voltage, labels.time}) {
            const std::string_view after = piped.substr(std::min(prompt.size(), piped.size()));
            if (piped.starts_with(prompt) &&
                (after.starts_with(prompt) || (prompt == labels.time && after.starts_with(labels.voltage)))) {
                shown.append(prompt).append("\n");
                piped.remove_prefix(prompt.size());
                asked_again = true;
            }
        }
        if (!asked_again) {
            shown += piped[0];
            piped.remove_prefix(1);
        }
    }
    return shown + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto typed = static_cast<charset>(size > 0 ? data[0] % 5 : 0);
    const bool numbered = size > 0 && data[0] / 5 % 2 == 1;
    const long long lines = 1 + std::count(input.begin(), input.end(), '\n');

    std::istringstream whole(input);
    std::ostringstream out, err;
    const int status = run_dialogue(whole, out, err, labels, console{false, false, typed, numbered}, said);
    const auto [again, inside_drop] = check_output(out.str());
    if (check_errors(err.str(), inside_drop, typed, numbered, lines) != again)
        fail("prompts asked again do not match the rejections", err.str());
    if (status != (inside_drop ? 1 : 0))
        fail("wrong exit status", out.str());

    output_buffer slow_out;
    trickling_input slow_in(input, slow_out);
    std::istream slow(&slow_in);
    std::ostream slow_stream(&slow_out);
    std::ostringstream slow_err;
    const int slow_status =
        run_dialogue(slow, slow_stream, slow_err, labels, console{true, false, typed, numbered}, said);
    if (slow_out.pending() || slow_out.flushed() != on_terminal(out.str()) ||
        slow_err.str() != err.str() || slow_status != status)
        fail("input read a little at a time gives another answer", slow_out.flushed());
    return 0;
}
