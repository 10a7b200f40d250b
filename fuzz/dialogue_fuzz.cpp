// Feeds arbitrary bytes to the dialogue and checks what it writes: only the five texts, numbers
// and line ends, in the order the dialogue allows; only the kinds of message it has on standard
// error, one for each drop whose count is 0 or none, why as its results allow; the same answer
// whether the input arrives at once or a few bytes at a time; and, before every wait for input,
// all output flushed and ending in a prompt. As a table, a row for each drop that can be one; as a
// picture and as the summary, the same messages and every drop counted or left out; typed at a
// terminal that echoes, the same but for line ends. Saved as UTF-16 with its mark, the same rows
// and messages as saved as UTF-8 with its mark. The first byte chooses the character set of the
// messages, whether lines are numbered, whether the input is marked as UTF-8, UTF-16's byte order
// and whether a Ctrl-Z at the end ends the input, as Windows reads a file.
#include <algorithm>
#include <cstdint>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_fixtures.hpp"
#include "dialogue_grammar.hpp"
#include "output.hpp"
#include "saved_input.hpp"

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

std::size_t count(std::string_view text, std::string_view part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

std::string without_line_ends(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto typed = static_cast<charset>(size > 0 ? data[0] % 5 : 0);
    const bool numbered = size > 0 && data[0] / 5 % 2 == 1;
    input_text decoded;
    decoded.marked = size > 0 && data[0] / 10 % 2 == 1;
    // A line ends at LF, CR LF or a lone CR.
    long long lines = 1;
    for (std::size_t i = 0; i < input.size(); ++i)
        lines += input[i] == '\r' || (input[i] == '\n' && (i == 0 || input[i - 1] != '\r'));

    std::istringstream whole(input);
    std::ostringstream out, err;
    const input_from source = numbered ? input_from::file : input_from::terminal;
    const dialogue_setting as_piped{.in = source, .shown_in = typed, .input = &decoded};
    const int status = run_dialogue(whole, out, err, shown_labels, as_piped, said);
    const output_read shown_out = check_output(out.str());
    const std::vector<answer>& answers = shown_out.answers;
    if (check_errors(err.str(), shown_out.inside_drop, typed, numbered, lines, answers) != shown_out.again)
        fail("prompts asked again do not match the rejections", err.str());
    const auto impossible_drops = static_cast<long long>(std::count_if(answers.begin(), answers.end(), impossible));
    const auto messages_said = static_cast<long long>(count(err.str(), "\n"));
    if (status != (err.str().empty() ? 0 : 1) || (impossible_drops > 0 && status != 1))
        fail("wrong exit status", out.str());

    output_buffer slow_out;
    trickling_input slow_in(input, slow_out);
    std::istream slow(&slow_in);
    std::ostream slow_stream(&slow_out);
    std::ostringstream slow_err;
    // Shown on a terminal, where it is not typed there, and so not echoed.
    const output_to shown = numbered ? output_to::terminal : output_to::file;
    const int slow_status = run_dialogue(slow, slow_stream, slow_err, shown_labels,
                                         {.out = shown, .in = source, .shown_in = typed, .input = &decoded}, said);
    if (slow_out.pending() || slow_out.flushed() != (numbered ? on_terminal(out.str()) : out.str()) ||
        slow_err.str() != err.str() || slow_status != status)
        fail("input read a little at a time gives another answer", slow_out.flushed());

    std::istringstream for_table(input);
    std::ostringstream table, table_err;
    dialogue_setting as_table = as_piped;
    as_table.form = output_form::table;
    const int table_status = run_dialogue(for_table, table, table_err, shown_labels, as_table, said);
    check_table(table.str(), answers.size() - static_cast<std::size_t>(impossible_drops), lines);
    if (table_err.str() != in_table(err.str()) || table_status != status)
        fail("the table's messages are not the dialogue's", table_err.str());

    // As a picture: nothing written until the end, the same messages, and each drop answered
    // counted or left out; then a whole picture.
    std::istringstream for_picture(input);
    std::ostringstream drawn, drawn_err;
    picture_sink as_picture({.out = drawn, .texts = shown_labels, .said = said});
    output_sink picture = as_picture;
    const input_report report = read_drops(
        for_picture, drawn, drawn_err, {.in = as_piped.in, .shown_in = as_piped.shown_in, .input = as_piped.input}, said,
        picture);
    const int picture_status = report.status == 0 && finish_output(drawn, drawn_err, said) ? 0 : 1;
    const drop_tally& tally = std::get<picture_sink>(picture).tally();
    const auto answered = static_cast<long long>(answers.size());
    if (!drawn.str().empty() || picture_status != status || drawn_err.str() != err.str() ||
        tally.counted != answered - impossible_drops || tally.left_out != impossible_drops ||
        report.drops != answered || report.messages != messages_said)
        fail("the picture's reading is not the dialogue's", drawn_err.str());
    std::get<picture_sink>(picture).all_read(1);
    if (!drawn.str().starts_with("<?xml") || !drawn.str().ends_with("</svg>\n"))
        fail("no whole picture", drawn.str());

    // The summary alone: the drops counted, those left out and the messages, with the same messages.
    std::istringstream for_summary(input);
    std::ostringstream summed, summed_err;
    dialogue_setting as_summary = as_piped;
    as_summary.form = output_form::summary;
    const int summary_status = run_dialogue(for_summary, summed, summed_err, shown_labels, as_summary, said);
    const summary_labels& words = shown_labels.summary;
    const std::string counts = std::string(words.drops) + std::to_string(answered - impossible_drops) + "\n" +
                               std::string(words.left_out) + std::to_string(impossible_drops) + "\n" +
                               std::string(words.messages) + std::to_string(messages_said) + "\n";
    if (!summed.str().starts_with(counts) || summed_err.str() != err.str() || summary_status != status ||
        (answered == impossible_drops) != (summed.str() == counts))
        fail("the summary's reading is not the dialogue's", summed.str());

    // Both files hold the same text, up to what UTF-16 cannot hold, and a mark in each says that
    // its words are Unicode.
    const saved_text saved = saved_with_marks(input, size > 0 && data[0] / 20 % 2 == 1);
    input_text from_utf8, from_utf16;
    from_utf8.ctrl_z_ends = from_utf16.ctrl_z_ends = size > 0 && data[0] / 40 % 2 == 1;
    std::istringstream utf8_in(read_through(from_utf8, saved.utf8, {}));
    std::istringstream utf16_in(read_through(from_utf16, saved.utf16, input));
    dialogue_setting utf8_file = as_table, utf16_file = as_table;
    utf8_file.input = &from_utf8;
    utf16_file.input = &from_utf16;
    std::ostringstream utf8_rows, utf8_err, utf16_rows, utf16_err;
    const int utf8_status = run_dialogue(utf8_in, utf8_rows, utf8_err, shown_labels, utf8_file, said);
    const int utf16_status = run_dialogue(utf16_in, utf16_rows, utf16_err, shown_labels, utf16_file, said);
    if (utf16_rows.str() != utf8_rows.str() || utf16_err.str() != utf8_err.str() || utf16_status != utf8_status)
        fail("UTF-16 input gives another answer", utf16_rows.str() + utf16_err.str());

    std::istringstream typed_in(input);
    std::ostringstream echoed, echoed_err;
    dialogue_setting at_terminal = as_piped;  // typed there, so its lines are not numbered
    at_terminal.out = output_to::terminal;
    at_terminal.in = input_from::terminal;
    const int echoed_status = run_dialogue(typed_in, echoed, echoed_err, shown_labels, at_terminal, said);
    std::istringstream for_unnumbered(input);
    std::ostringstream unnumbered, unnumbered_err;
    dialogue_setting typed_elsewhere = as_piped;
    typed_elsewhere.in = input_from::terminal;
    const int unnumbered_status = run_dialogue(for_unnumbered, unnumbered, unnumbered_err, shown_labels,
                                               typed_elsewhere, said);
    if (without_line_ends(echoed.str()) != without_line_ends(unnumbered.str()) ||
        echoed_err.str() != unnumbered_err.str() || echoed_status != unnumbered_status)
        fail("typed at a terminal, the dialogue gives another answer", echoed.str());
    return 0;
}
