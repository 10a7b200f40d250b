#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Numbers as a C++ text stream reads a double in the C locale; no I/O.

enum class reading { number, not_a_number, end_of_input };

// Exponents beyond this are as good as infinite, and cannot overflow when digits shift them.
inline constexpr std::int64_t exponent_limit = 1'000'000'000'000;

// What one scan of a number's text found: the stream's grammar, the longest run of a sign,
// digits, one point and an exponent, which must hold a digit in its mantissa and, if an exponent
// was begun, in the exponent. The reading of a number in place and a character at a time, the
// table's shortest text and the hints all scan with it.
struct number_scan {
    enum class part : unsigned char { start, sign, whole, fraction, exponent_mark, exponent_sign, exponent };
    part at = part::start;
    bool negative = false, exponent_negative = false;
    std::size_t digits = 0;       // of the mantissa, zeros before the first significant one too
    std::size_t places = 0;       // of them after the point
    std::size_t significant = 0;  // from the first digit that is not 0 on
    std::uint64_t mantissa = 0;   // the significant digits as a whole number, if at most most_exact
    std::int64_t exponent = 0;    // as written, without its sign, up to exponent_limit
    std::size_t length = 0;       // the characters taken

    static constexpr std::size_t most_exact = 19;  // and `mantissa` cannot overflow

    // Whether `c` goes on with the number; if so, it is taken.
    bool take(char32_t c)
    {
        if (c >= '0' && c <= '9') {
            if (at >= part::exponent_mark) {
                at = part::exponent;
                exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), exponent_limit);
            } else {
                at = at == part::fraction ? part::fraction : part::whole;
                add_digit(static_cast<unsigned>(c - '0'));
            }
        } else if ((c == '+' || c == '-') && (at == part::start || at == part::exponent_mark)) {
            (at == part::start ? negative : exponent_negative) = c == '-';
            at = at == part::start ? part::sign : part::exponent_sign;
        } else if (c == '.' && at <= part::whole) {
            at = part::fraction;
        } else if ((c == 'e' || c == 'E') && digits > 0 && at < part::exponent_mark) {
            at = part::exponent_mark;
        } else {
            return false;
        }
        ++length;
        return true;
    }
    // Takes the run of the mantissa's digits that begins at `c`, as take() would one at a time:
    // the case of nearly every character of a reading, so without the other rules. Returns
    // where the run ends.
    const char* take_digits(const char* c, const char* end)
    {
        const char* const first = c;
        if (significant == 0)  // zeros before the first significant digit count for nothing
            while (c < end && *c == '0')
                ++c;
        const char* const first_significant = c;
        std::uint64_t m = mantissa;  // in a register while the run lasts
        for (; c < end && static_cast<unsigned char>(*c - '0') < 10; ++c)
            m = m * 10 + static_cast<unsigned>(*c - '0');
        significant += static_cast<std::size_t>(c - first_significant);
        mantissa = m;
        const auto taken = static_cast<std::size_t>(c - first);
        if (taken == 0)
            return c;
        at = at == part::fraction ? part::fraction : part::whole;
        digits += taken;
        places += at == part::fraction ? taken : 0;
        length += taken;
        return c;
    }
    // Whether what was taken is a number.
    bool complete() const { return digits > 0 && at != part::exponent_mark && at != part::exponent_sign; }
    // The power of ten that `mantissa` is scaled by, where all the significant digits are in it.
    std::int64_t power() const
    {
        return (exponent_negative ? -exponent : exponent) - static_cast<std::int64_t>(places);
    }

private:
    void add_digit(unsigned digit)
    {
        ++digits;
        places += at == part::fraction;
        if (significant == 0 && digit == 0)
            return;
        ++significant;
        mantissa = mantissa * 10 + digit;  // wraps harmlessly beyond most_exact digits
    }
};

// Scans the number that `text` begins with. Inline: it runs for every reading.
inline number_scan scan_number(std::string_view text)
{
    number_scan scan;
    const char* c = text.data();
    const char* const end = c + text.size();
    while (c < end) {
        if (scan.at <= number_scan::part::fraction)
            c = scan.take_digits(c, end);
        if (c == end || !scan.take(static_cast<unsigned char>(*c)))
            break;
        ++c;
    }
    return scan;
}

// The double nearest to the complete number that `scan` found in `text`, its whole text.
double value_of(const number_scan& scan, std::string_view text);

// Rounding a decimal to a double depends on at most 767 significant digits; beyond these only
// whether any later digit is non-zero matters.
inline constexpr std::size_t kept_digits = 800;

// A number read a character at a time, in memory bounded whatever its length: its text while it
// is at most held_length long, and beyond that its first kept_digits digits in a bounded decimal.
class number_reader {
public:
    static constexpr std::size_t held_length = 64;

    // Whether `c`, a character or EOF, goes on with the number; if so, it is taken.
    bool take(int c);
    // Once a character did not go on with it: whether the text read is a number, and its value.
    reading finish(double& value) const;

private:
    void add_digit(char digit, bool fraction);
    double exact_value() const;

    number_scan scan_;
    char text_[held_length];
    // The digits of a number too long to be held, and the power of ten that they, read as a whole
    // number, are scaled by.
    char digits_[kept_digits];
    std::size_t count_ = 0;
    bool dropped_nonzero_ = false;
    std::int64_t scale_ = 0;
};
