/*
 * Builds the summary as one string, a line for each figure that the summary's flags say it has.
 * Labels are written just as they come, so a separator before the value has to be part of the
 * label.
 */
#include "results.hpp"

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
    // The unit follows the digits without a space: an error of 1.23456 is written as 1.23%.
    add_field(text, words.relative_error, summary.relative_error, 3, "%");
    return text;
}
