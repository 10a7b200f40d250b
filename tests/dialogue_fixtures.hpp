#pragma once

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "drops.hpp"
#include "inputs.hpp"
#include "labels.hpp"

// What the dialogue's tests expect it to write, and how they run it: piped, in English.

inline const std::string v(gbk_labels.voltage);
inline const std::string t(gbk_labels.time);

inline std::string results(const char* electric_charge, const char* number, const char* electron)
{
    return std::string(gbk_labels.electric_charge) + electric_charge + "\n" +
           std::string(gbk_labels.number) + number + "\n" + std::string(gbk_labels.electron) +
           electron + "\n";
}

inline const std::string drop_200_20 = results("3.15867e-19", "2", "1.57933e-19");

inline const messages english = messages_in(language::english, charset::utf8);

// Where the tests' reading meets the person, and the form it answers in.
struct dialogue_setting {
    output_to out = output_to::file;
    input_from in = input_from::terminal;
    charset shown_in = charset::utf8;
    output_form form = output_form::dialogue;
    const input_text* input = nullptr;
};

// Reads what `given` names as the program does, each drop to the sink of `where.form`.
inline int read_as_program(const command& given, std::istream& in, std::ostream& out, std::ostream& err,
                           const labels& texts, const dialogue_setting& where, const messages& said)
{
    output_sink sink = make_sink(where.form, {.out = out, .texts = texts, .said = said,
                                              .terminal = where.out == output_to::terminal});
    return read_inputs(given, {.in = in, .out = out, .err = err, .said = said, .shown_in = where.shown_in},
                       {.out = where.out, .in = where.in, .shown_in = where.shown_in, .input = where.input}, sink);
}

// Standard input read alone.
inline int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, const labels& texts,
                        const dialogue_setting& where, const messages& said)
{
    return read_as_program(command{}, in, out, err, texts, where, said);
}

inline constexpr dialogue_setting piped{.shown_in = charset::utf8};

// Fails as a full disk or a broken device does: with a reason, once asked. It reads `input`, then
// fails; written to, it fails at once, or, `at_flush`, holds what is written and fails to flush it.
class failing_device : public std::stringbuf {
public:
    explicit failing_device(const std::string& input = "", bool at_flush = false)
        : std::stringbuf(input), at_flush_(at_flush)
    {
    }

private:
    int_type overflow(int_type c) override
    {
        return at_flush_ ? std::stringbuf::overflow(c) : traits_type::eof();
    }
    int sync() override
    {
        errno = reason;
        return -1;
    }
    bool at_flush_;

public:
    int reason = ENOSPC;
};

// How the dialogue's tests run it: on input that arrives at once or as a terminal gives it.
inline std::string repeated(const std::string& once, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += once;
    return all;
}

struct transcript {
    std::string out, err;
    int status;
};

inline constexpr dialogue_setting typed_at_terminal{.out = output_to::terminal, .shown_in = charset::utf8};

// Input that arrives a line at a time, as a terminal gives it, so that every prompt waits; or,
// typed ahead, with the lines to come already held by the system; or three bytes at a time.
class line_input : public std::streambuf {
public:
    explicit line_input(std::string text, bool typed_ahead = false, bool in_pieces = false)
        : text_(std::move(text)), typed_ahead_(typed_ahead), in_pieces_(in_pieces)
    {
    }

private:
    std::streamsize showmanyc() override
    {
        return typed_ahead_ && next_ < text_.size() ? 1 : 0;
    }
    int_type underflow() override
    {
        char* const first = text_.data() + next_;
        if (watched != nullptr)
            written_before_line.push_back(watched->str());
        if (next_ == text_.size())
            return traits_type::eof();
        const std::size_t end = in_pieces_ ? next_ + 2 : text_.find('\n', next_);
        next_ = end >= text_.size() ? text_.size() : end + 1;
        setg(first, first, text_.data() + next_);
        return traits_type::to_int_type(*first);
    }
    std::string text_;
    bool typed_ahead_, in_pieces_;
    std::size_t next_ = 0;

public:
    // What had been written on `watched` when each line was asked for.
    const std::ostringstream* watched = nullptr;
    std::vector<std::string> written_before_line;
};

enum class arrival { at_once, by_lines, typed_ahead, in_pieces };

inline transcript run(const std::string& input, const dialogue_setting& where = piped,
               arrival how = arrival::at_once)
{
    std::istringstream whole(input);
    line_input lines(input, how == arrival::typed_ahead, how == arrival::in_pieces);
    const bool by_lines = how != arrival::at_once;
    std::istream in(by_lines ? static_cast<std::streambuf*>(&lines) : whole.rdbuf());
    std::ostringstream out, err;
    const int status = run_dialogue(in, out, err, gbk_labels, where, english);
    return {out.str(), err.str(), status};
}
