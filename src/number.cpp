#include "number.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string>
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

// Where the digits, as a whole number, and the power of ten that divides them are both exact
// doubles, the one division is correctly rounded, and so is the number: Clinger's fast path.
std::size_t plain_decimal(std::string_view text, double& value)
{
    static constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t exact_limit = std::uint64_t{1} << 53;
    constexpr std::size_t most_digits = 19;  // and the whole number cannot overflow
    const char* const first = text.data();
    const char* const end = first + std::min(text.size(), kept_length - 1);
    const char* c = first + (first < end && (*first == '-' || *first == '+'));
    std::uint64_t whole = 0;
    const char* const digits = c;
    for (; c < end && is_digit(*c); ++c)
        whole = whole * 10 + static_cast<unsigned>(*c - '0');
    std::size_t count = static_cast<std::size_t>(c - digits), places = 0;
    if (c < end && *c == '.') {
        const char* const fraction = ++c;
        for (; c < end && is_digit(*c); ++c)
            whole = whole * 10 + static_cast<unsigned>(*c - '0');
        places = static_cast<std::size_t>(c - fraction);
        count += places;
    }
    if (count == 0)
        return 0;
    const auto length = static_cast<std::size_t>(c - first);
    if (count > most_digits || whole > exact_limit || places >= std::size(powers_of_ten)) {
        value = to_double(std::string(first, length).c_str(), length);
        return length;
    }
    value = static_cast<double>(whole) / powers_of_ten[places];
    if (*first == '-')
        value = -value;
    return length;
}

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
