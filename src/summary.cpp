#include "summary.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "output.hpp"
#include "shown_word.hpp"
#include "sinks.hpp"

bool is_counted(const charge_result& result)
{
    return std::isfinite(result.electric_charge) && std::isfinite(result.electron) &&
           result.number != 0 && result.number != std::numeric_limits<std::int32_t>::min();
}

void drop_tally::add(const charge_result& result)
{
    if (!is_counted(result)) {
        ++left_out;
        return;
    }
    ++counted;
    const double distance = result.electron - mean_electron;
    mean_electron += distance / static_cast<double>(counted);
    squares += distance * (result.electron - mean_electron);
    const double number = result.number;
    charge_by_number += number * result.electric_charge;
    number_squared += number * number;
}

// Chan, Golub and LeVeque's merge of two Welford tallies.
drop_tally& drop_tally::operator+=(const drop_tally& other)
{
    const long long both = counted + other.counted;
    if (both > 0) {
        const double distance = other.mean_electron - mean_electron;
        const double share = static_cast<double>(other.counted) / static_cast<double>(both);
        mean_electron += distance * share;
        squares += other.squares + distance * distance * static_cast<double>(counted) * share;
    }
    counted = both;
    left_out += other.left_out;
    charge_by_number += other.charge_by_number;
    number_squared += other.number_squared;
    return *this;
}

drop_summary summarize(const drop_tally& tally)
{
    drop_summary s{.drops = tally.counted, .left_out = tally.left_out};
    if (tally.counted == 0)
        return s;
    s.has_mean = true;
    s.mean_electron = tally.mean_electron;
    s.fitted_electron = tally.charge_by_number / tally.number_squared;
    s.relative_error = std::fabs(tally.mean_electron - accepted_electron) / accepted_electron * 100;
    if (tally.counted >= 2) {
        const double n = static_cast<double>(tally.counted);
        s.has_spread = true;
        s.standard_deviation = std::sqrt(tally.squares / (n - 1));
        s.standard_error = s.standard_deviation / std::sqrt(n);
    }
    return s;
}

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

void summary_sink::drop(const drop_read& read, word_reader& place)
{
    dialogue_.drop(read, place);
    if (read.split)
        input_.add_left_out();
    else
        input_.add(read.result);
}

// Nor is a file's last prompt left open where the summary follows, after any message.
void summary_sink::end_of_input(word_reader&)
{
    if (!to_.terminal)
        put(to_.out, "\n");
}

// Each input's summary, headed by its name; standard input's alone has none.
void summary_sink::input_read(const input_name& name)
{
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
