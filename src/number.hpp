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
    // Takes the run of the mantissa's digits that begins at `c` into `significant` and `mantissa`;
    // returns where it ends.
    const char* take_run(const char* c, const char* end)
    {
        if (significant == 0)  // zeros before the first significant digit count for nothing
            while (c < end && *c == '0')
                ++c;
        const char* const first_significant = c;
        std::uint64_t m = mantissa;  // in a register while the run lasts
        for (; c < end && static_cast<unsigned char>(*c - '0') < 10; ++c)
            m = m * 10 + static_cast<unsigned>(*c - '0');
        significant += static_cast<std::size_t>(c - first_significant);
        mantissa = m;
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

// Scans the number that `text` begins with. Inline: it runs for every reading. Its sign, digits
// and point are taken straight, as take() would take them one at a time (a test holds the two
// to each other), since nearly every reading is no more; an exponent is taken by take().
inline number_scan scan_number(std::string_view text)
{
    using part = number_scan::part;
    number_scan scan;
    const char* const first = text.data();
    const char* const end = first + text.size();
    const char* c = first;
    if (c < end && (*c == '+' || *c == '-')) {
        scan.negative = *c++ == '-';
        scan.at = part::sign;
    }
    const char* const whole = c;
    c = scan.take_run(c, end);
    scan.digits = static_cast<std::size_t>(c - whole);
    if (scan.digits > 0)
        scan.at = part::whole;
    if (c < end && *c == '.') {
        const char* const fraction = ++c;
        c = scan.take_run(c, end);
        scan.places = static_cast<std::size_t>(c - fraction);
        scan.digits += scan.places;
        scan.at = part::fraction;
    }
    scan.length = static_cast<std::size_t>(c - first);
    if (c < end && (*c == 'e' || *c == 'E'))
        while (c < end && scan.take(static_cast<unsigned char>(*c)))
            ++c;
    return scan;
}

// The double nearest to the complete number that `scan` found in `text`, its whole text, where
// the fast path below cannot tell it.
double value_of_text(const number_scan& scan, std::string_view text);

// The double nearest to the complete number that `scan` found in `text`, its whole text. Where
// the digits, as a whole number, and the power of ten that scales them are both exact doubles,
// one multiplication or division is correctly rounded, and so is the number: Clinger's fast
// path, inline, as nearly every reading takes it.
inline double value_of(const number_scan& scan, std::string_view text)
{
    static constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t exact_limit = std::uint64_t{1} << 53;
    constexpr std::int64_t largest_power = 22;
    const std::int64_t power = scan.power();
    if (scan.significant > number_scan::most_exact || scan.mantissa > exact_limit ||
        power < -largest_power || power > largest_power)
        return value_of_text(scan, text);
    const auto whole = static_cast<double>(scan.mantissa);
    const double value = power < 0 ? whole / powers_of_ten[-power] : whole * powers_of_ten[power];
    return scan.negative ? -value : value;
}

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
