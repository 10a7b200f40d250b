#include "number.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

// Converts a number's text. Out of range, strtod gives the infinity, or the zero or subnormal,
// with its sign; the numeric locale is never changed from "C", so it reads a decimal point.
double to_double(std::string_view text)
{
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);  // from_chars takes no leading plus
    double value = 0.0;
    if (std::from_chars(first, text.data() + text.size(), value).ec == std::errc{})
        return value;
    return std::strtod(std::string(text).c_str(), nullptr);
}

}  // namespace

double value_of_text(const number_scan& scan, std::string_view text)
{
    return to_double(text.substr(0, scan.length));
}

void number_reader::add_digit(char digit, bool fraction)
{
    if (count_ == 0 && digit == '0') {
        scale_ -= fraction;
    } else if (count_ < kept_digits) {
        digits_[count_++] = digit;
        scale_ -= fraction;
    } else {
        dropped_nonzero_ |= digit != '0';
        scale_ += !fraction;
    }
}

bool number_reader::take(int c)
{
    const std::size_t digits = scan_.digits;
    if (c < 0 || !scan_.take(static_cast<char32_t>(c)))
        return false;
    if (scan_.length < held_length) {
        text_[scan_.length - 1] = static_cast<char>(c);
    } else if (scan_.length == held_length) {
        // Too long to be held: the mantissa's digits so far go to the bounded decimal.
        text_[held_length - 1] = static_cast<char>(c);
        bool fraction = false;
        for (const char k : text_) {
            if (k == 'e' || k == 'E')
                break;
            if (k == '.')
                fraction = true;
            else if (k >= '0' && k <= '9')
                add_digit(k, fraction);
        }
    } else if (scan_.digits > digits) {
        add_digit(static_cast<char>(c), scan_.at == number_scan::part::fraction);
    }
    return true;
}

// The digits, with a 1 after the kept ones standing for any non-zero dropped, are exact enough for
// correct rounding. An exponent beyond +-100000 gives the same infinity or zero as any larger one.
double number_reader::exact_value() const
{
    if (count_ == 0)
        return scan_.negative ? -0.0 : 0.0;
    std::int64_t power = scale_ + (scan_.exponent_negative ? -scan_.exponent : scan_.exponent);
    char text[kept_digits + 32];
    char* end = text;
    if (scan_.negative)
        *end++ = '-';
    end = std::copy(digits_, digits_ + count_, end);
    if (dropped_nonzero_) {
        *end++ = '1';
        --power;
    }
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, std::clamp<std::int64_t>(power, -100000, 100000)).ptr;
    return to_double({text, static_cast<std::size_t>(end - text)});
}

reading number_reader::finish(double& value) const
{
    if (!scan_.complete())
        return reading::not_a_number;
    value = scan_.length < held_length ? value_of(scan_, {text_, scan_.length}) : exact_value();
    return reading::number;
}
