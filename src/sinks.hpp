#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "charge.hpp"
#include "charsets.hpp"
#include "labels.hpp"
#include "language.hpp"
#include "messages.hpp"
#include "output.hpp"
#include "picture.hpp"
#include "summary.hpp"
#include "words.hpp"

// What the program writes of the drops that the reading core hands it, chosen once from the
// command line: a sink for each output form. Each has the same members, which the core and the
// walk of the inputs call by std::visit, so that a sink without one fails the build.

enum class output_form { dialogue, table, summary, picture, class_table, count };

// Where the summary follows the dialogue: for no input, for standard input typed at a terminal,
// whose prompts ask for the readings, or for every input.
enum class dialogue_shown { never, typed, always };
inline constexpr std::size_t output_form_count = static_cast<std::size_t>(output_form::count);

// Where a sink writes, and in what words.
struct sink_setting {
    std::ostream& out;
    const labels& texts;
    const messages& said;
    bool terminal = false;                     // `out` is shown to a person
    charset written_in = charset::utf8;        // that `out` is read in: the names that head summaries
    language picture_in = language::english;   // the picture's words
    dialogue_shown dialogue = dialogue_shown::never;  // before the summary
};

// An input as it is given: its name, the character set it was typed in, and as messages show it.
// Standard input read alone has no name of its own in the output.
struct input_name {
    std::string_view given;
    charset typed_in = charset::utf8;
    std::string_view shown;
    bool alone = true;
};

// What the reading of one input came to, besides its drops.
struct input_report {
    int status = 0;           // the exit status it gives
    long long drops = 0;      // handed to the sink
    long long messages = 0;   // that it got: refused lines, lost drops, impossible drops
};

// A drop read: its readings as read, and its results.
struct drop_read {
    const piece& voltage;
    const piece& time;
    const charge_result& result;
};

// Each sink's members, as the core calls them:
// - begin(files, err): before any input; false, with a message on `err`, where the sink refuses
//   to write to `out` (exit status 2); `files` says whether a class's files are read;
// - prompt(time): the prompt for a drop's voltage or time, empty for none;
// - begin_input(name), end_of_input(place), input_read(name, report): around each input,
//   end_of_input before the input's last messages, input_read after them;
// - drop(read, place): a drop read, `place` being the reader whose cursor the output moves;
// - no_row_note(): what the message on an impossible drop adds, where the sink leaves it out;
// - all_read(inputs): after the last input, with how many were read.

// Prompts, and each drop's results after them.
class dialogue_sink {
public:
    explicit dialogue_sink(const sink_setting& to)
        : to_(to), results_{padded_text(to.texts.electric_charge), padded_text(to.texts.number),
                            padded_text(to.texts.electron)}
    {
    }
    bool begin(bool, std::ostream&) { return true; }
    std::string_view prompt(bool time) const { return time ? to_.texts.time : to_.texts.voltage; }
    void begin_input(const input_name&) {}
    void drop(const drop_read& read, word_reader& place);
    std::string_view no_row_note() const { return {}; }
    void end_of_input(word_reader&) {}
    void input_read(const input_name&, const input_report&) {}
    void all_read(long long) {}

private:
    sink_setting to_;
    padded_text results_[3];  // the results' labels
};

// The table, a row a drop, for a spreadsheet.
class table_sink {
public:
    explicit table_sink(const sink_setting& to) : to_(to) {}
    bool begin(bool files, std::ostream&);
    std::string_view prompt(bool) const { return {}; }
    void begin_input(const input_name& name);
    void drop(const drop_read& read, word_reader& place);
    std::string_view no_row_note() const { return to_.said.no_row; }
    void end_of_input(word_reader&) {}
    void input_read(const input_name&, const input_report&) {}
    void all_read(long long) {}

private:
    sink_setting to_;
    std::string cell_;  // the input's in the first column, empty for standard input alone
};

// The experiment's result after each input and after all, after the dialogue where it is asked for.
class summary_sink {
public:
    explicit summary_sink(const sink_setting& to) : to_(to), dialogue_(to) {}
    bool begin(bool, std::ostream&) { return true; }
    std::string_view prompt(bool time) const { return shows_ ? dialogue_.prompt(time) : std::string_view(); }
    void begin_input(const input_name& name);
    void drop(const drop_read& read, word_reader& place);
    std::string_view no_row_note() const { return {}; }
    void end_of_input(word_reader&) {}
    void input_read(const input_name& name, const input_report& report);
    void all_read(long long inputs);

private:
    sink_setting to_;
    dialogue_sink dialogue_;
    bool shows_ = false;  // the dialogue, for this input
    drop_tally input_, all_;
};

// The experiment's result, a field a line after its label, values to six significant digits as
// the results have them and the relative error to three, in percent. Only the counts where no
// drop was counted, and the spread only from two drops on.
std::string summary_text(const summary_labels& words, const drop_summary& summary);

// Nothing until the end, then a picture of all the drops.
class picture_sink {
public:
    explicit picture_sink(const sink_setting& to) : to_(to) {}
    bool begin(bool, std::ostream& err);
    std::string_view prompt(bool) const { return {}; }
    void begin_input(const input_name& name);
    void drop(const drop_read& read, word_reader& place);
    std::string_view no_row_note() const { return {}; }
    void end_of_input(word_reader&) {}
    void input_read(const input_name&, const input_report& report);
    void all_read(long long inputs);

    const drop_picture& picture() const { return picture_; }
    const drop_tally& tally() const { return tally_; }

private:
    sink_setting to_;
    drop_picture picture_;
    drop_tally tally_;
    picture_source source_;
};

// The class's table: a row an input, with its summary, then a row for all.
class class_table_sink {
public:
    explicit class_table_sink(const sink_setting& to) : to_(to) {}
    bool begin(bool files, std::ostream&);
    std::string_view prompt(bool) const { return {}; }
    void begin_input(const input_name&) { input_ = {}; }
    void drop(const drop_read& read, word_reader&) { input_.add(read.result); }
    std::string_view no_row_note() const { return {}; }
    void end_of_input(word_reader&) {}
    void input_read(const input_name& name, const input_report& report);
    void all_read(long long inputs);

private:
    sink_setting to_;
    drop_tally input_, all_;
};

using output_sink = std::variant<dialogue_sink, table_sink, summary_sink, picture_sink, class_table_sink>;

static_assert(std::variant_size_v<output_sink> == output_form_count, "each output form has its sink");

// The sink for `form`.
inline output_sink make_sink(output_form form, const sink_setting& to)
{
    switch (form) {
    case output_form::dialogue: return dialogue_sink(to);
    case output_form::table: return table_sink(to);
    case output_form::summary: return summary_sink(to);
    case output_form::picture: return picture_sink(to);
    case output_form::class_table: return class_table_sink(to);
    case output_form::count: break;
    }
    return dialogue_sink(to);
}
