#include <string>

#include "output.hpp"
#include "shown_word.hpp"
#include "sinks.hpp"

// The summary's sink: the experiment's result after each input and after all, after the dialogue
// where a person types the readings.

namespace {

void add_field(std::string& text, std::string_view label, double value, int digits,
               std::string_view unit = {})
{
    text.append(label).append(result_text(value, digits)).append(unit) += '\n';
}

void add_count(std::string& text, std::string_view label, long long count)
{
    text.append(label).append(std::to_string(count)) += '\n';
}

}  // namespace

// The experiment's result, a field a line after its label, values to six significant digits as
// the results have them and the relative error to three, in percent. Only the counts where no
// drop was counted, and the spread only from two drops on.
std::string summary_text(const summary_labels& words, const drop_summary& summary)
{
    std::string text;
    add_count(text, words.drops, summary.drops);
    add_count(text, words.left_out, summary.left_out);
    add_count(text, words.messages, summary.messages);
    if (!summary.has_mean)
        return text;
    add_field(text, words.mean_electron, summary.mean_electron, result_digits);
    if (summary.has_spread) {
        add_field(text, words.standard_deviation, summary.standard_deviation, result_digits);
        add_field(text, words.standard_error, summary.standard_error, result_digits);
    }
    add_field(text, words.fitted_electron, summary.fitted_electron, result_digits);
    add_field(text, words.relative_error, summary.relative_error, 3, "%");
    return text;
}

void summary_sink::begin_input(const input_name& name)
{
    shows_ = to_.dialogue == dialogue_shown::always || (to_.dialogue == dialogue_shown::typed && name.given == "-");
    input_ = {};
}

void summary_sink::drop(const drop_read& read, word_reader& place)
{
    if (shows_)
        dialogue_.drop(read, place);
    input_.add(read.result);
}

// Each input's summary, headed by its name; standard input's alone has none.
void summary_sink::input_read(const input_name& name, const input_report& report)
{
    input_.messages = report.messages;
    all_ += input_;
    const std::string heading = name.alone ? std::string()
                                           : std::string(to_.texts.summary.file) +
                                                 shown_name(name.given, name.typed_in, to_.written_in) + '\n';
    put(to_.out, heading + summary_text(to_.texts.summary, summarize(input_)));
}

void summary_sink::all_read(long long inputs)
{
    if (inputs > 1)
        put(to_.out, std::string(to_.texts.summary.files) + std::to_string(inputs) + '\n' +
                         summary_text(to_.texts.summary, summarize(all_)));
}
