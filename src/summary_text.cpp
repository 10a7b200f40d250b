#include <charconv>
#include <iterator>

#include "results.hpp"

namespace {

// A field's line, its value as the stream's default format for a double would write it, with
// `digits` significant digits.
void add_field(std::string& text, std::string_view label, double value, int digits,
               std::string_view unit = {})
{
    char digits_text[32];  // -1.23457e-308 and more
    const char* end = std::to_chars(digits_text, std::end(digits_text), value,
                                    std::chars_format::general, digits).ptr;
    text.append(label).append(std::string_view(digits_text, end)).append(unit) += '\n';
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
    add_field(text, words.mean_electron, summary.mean_electron, 6);
    if (summary.has_spread) {
        add_field(text, words.standard_deviation, summary.standard_deviation, 6);
        add_field(text, words.standard_error, summary.standard_error, 6);
    }
    add_field(text, words.fitted_electron, summary.fitted_electron, 6);
    add_field(text, words.relative_error, summary.relative_error, 3, "%");
    return text;
}
