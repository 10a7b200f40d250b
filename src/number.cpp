#include "number.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "unicode.hpp"

namespace {

// Exponents beyond this are as good as infinite, and cannot overflow when digits shift them.
constexpr std::int64_t exponent_limit = 1'000'000'000'000;

// Converts a number's text. Out of range, strtod gives the infinity, or the zero or subnormal,
// with its sign; the numeric locale is never changed from "C", so it reads a decimal point.
double to_double(const char* text, std::size_t size)
{
    const char* first = text + (text[0] == '+' ? 1 : 0);  // from_chars takes no leading plus
    double value = 0.0;
    if (std::from_chars(first, text + size, value).ec == std::errc{})
        return value;
    return std::strtod(text, nullptr);
}

}  // namespace

double plain_decimal_value(std::string_view text) { return to_double(text.data(), text.size()); }

void number_reader::add_digit(char digit)
{
    const bool fraction = part_ == part::fraction;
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
    const bool in_exponent = part_ >= part::exponent_mark;
    if (is_digit(c)) {
        if (in_exponent) {
            part_ = part::exponent;
            exponent_ = std::min(exponent_ * 10 + (c - '0'), exponent_limit);
        } else {
            part_ = part_ == part::fraction ? part::fraction : part::whole;
            mantissa_ = true;
        }
    } else if ((c == '+' || c == '-') && (part_ == part::start || part_ == part::exponent_mark)) {
        (part_ == part::start ? negative_ : exponent_negative_) = c == '-';
        part_ = part_ == part::start ? part::sign : part::exponent_sign;
    } else if (c == '.' && part_ <= part::whole) {
        part_ = part::fraction;
    } else if ((c == 'e' || c == 'E') && mantissa_ && !in_exponent) {
        part_ = part::exponent_mark;
    } else {
        return false;
    }
    // Kept whole in the word while it fits, and read from there; beyond that the mantissa's
    // digits are gathered here, those kept so far first.
    if (word_.size() < kept_length) {
        word_.add(static_cast<char>(c));
        if (word_.size() == kept_length) {
            const part now = std::exchange(part_, part::whole);
            for (const char k : word_.kept()) {
                if (k == 'e' || k == 'E')
                    break;
                if (k == '.')
                    part_ = part::fraction;
                else if (is_digit(k))
                    add_digit(k);
            }
            part_ = now;
        }
    } else {
        if (!in_exponent && is_digit(c))
            add_digit(static_cast<char>(c));
        word_.add(static_cast<char>(c));
    }
    return true;
}

// The digits, with a 1 after the kept ones standing for any non-zero dropped, are exact enough for
// correct rounding. An exponent beyond +-100000 gives the same infinity or zero as any larger one.
double number_reader::exact_value() const
{
    if (count_ == 0)
        return negative_ ? -0.0 : 0.0;
    std::int64_t power = scale_ + (exponent_negative_ ? -exponent_ : exponent_);
    char text[kept_digits + 32];
    char* end = text;
    if (negative_)
        *end++ = '-';
    end = std::copy(digits_, digits_ + count_, end);
    if (dropped_nonzero_) {
        *end++ = '1';
        --power;
    }
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, std::clamp<std::int64_t>(power, -100000, 100000)).ptr;
    *end = '\0';
    return to_double(text, static_cast<std::size_t>(end - text));
}

reading number_reader::finish(double& value) const
{
    if (!mantissa_ || part_ == part::exponent_mark || part_ == part::exponent_sign)
        return reading::not_a_number;
    value = word_.size() < kept_length ? to_double(word_.kept().c_str(), word_.size()) : exact_value();
    return reading::number;
}
