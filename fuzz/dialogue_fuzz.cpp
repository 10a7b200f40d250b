// Feeds arbitrary bytes to the dialogue and checks what it writes: only the five texts, numbers
// and line ends, in the order the dialogue allows; only the two kinds of message on standard error;
// the same answer whether the input arrives at once or a few bytes at a time; and, before every
// wait for input, all output flushed and ending in a prompt.
#include <algorithm>
#include <cstdint>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "dialogue.hpp"
#include "dialogue_grammar.hpp"

namespace {

const messages said = messages_in(language::english, charset::utf8);

bool ends_with_prompt(std::string_view text)
{
    return text.ends_with(shown_labels.voltage) || text.ends_with(shown_labels.time);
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

// What a terminal gets beside the same dialogue on a pipe, when the input is not typed there: a
// line end after each prompt that a rejected word answered (one followed at once by the same
// prompt again, or a time prompt by the voltage's when the word took the voltage with it), so
// that the message starts a line, and one at the end.
std::string on_terminal(std::string_view piped)
{
    std::string shown;
    while (!piped.empty()) {
        bool asked_again = false;
        for (const std::string_view prompt : {shown_labels.voltage, shown_labels.time}) {
            const std::string_view after = piped.substr(std::min(prompt.size(), piped.size()));
            if (piped.starts_with(prompt) &&
                (after.starts_with(prompt) || (prompt == shown_labels.time && after.starts_with(shown_labels.voltage)))) {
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
    // A line ends at LF, CR LF or a lone CR.
    long long lines = 1;
    for (std::size_t i = 0; i < input.size(); ++i)
        lines += input[i] == '\r' || (input[i] == '\n' && (i == 0 || input[i - 1] != '\r'));

    std::istringstream whole(input);
    std::ostringstream out, err;
    const int status = run_dialogue(whole, out, err, shown_labels, dialogue_setting{.terminal = false, .echoed = false, .shown_in = typed, .numbered = numbered}, said);
    const auto [again, inside_drop] = check_output(out.str());
    if (check_errors(err.str(), inside_drop, typed, numbered, lines) != again)
        fail("prompts asked again do not match the rejections", err.str());
    if (status != (err.str().empty() ? 0 : 1))
        fail("wrong exit status", out.str());

    output_buffer slow_out;
    trickling_input slow_in(input, slow_out);
    std::istream slow(&slow_in);
    std::ostream slow_stream(&slow_out);
    std::ostringstream slow_err;
    const int slow_status =
        run_dialogue(slow, slow_stream, slow_err, shown_labels, dialogue_setting{.terminal = true, .echoed = false, .shown_in = typed, .numbered = numbered}, said);
    if (slow_out.pending() || slow_out.flushed() != on_terminal(out.str()) ||
        slow_err.str() != err.str() || slow_status != status)
        fail("input read a little at a time gives another answer", slow_out.flushed());
    return 0;
}
