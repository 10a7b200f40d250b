#include "number.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <system_error>

#include "unicode.hpp"

namespace {

// Rounding a decimal to a double depends on at most 767 significant digits; beyond these only
// whether any later digit is non-zero matters.
constexpr std::size_t kept_digits = 800;

// Exponents beyond this are as good as infinite, and cannot overflow when digits shift them.
constexpr std::int64_t exponent_limit = 1'000'000'000'000;

// A decimal number as it is read: its significant digits, the first kept_digits of them, and the
// power of ten that they, read as a whole number, are scaled by.
struct decimal {
    char digits[kept_digits + 1];
    std::size_t count = 0;
    bool dropped_nonzero = false;
    std::int64_t scale = 0;

    void add(char digit, bool fraction)
    {
        if (count == 0 && digit == '0') {
            scale -= fraction;
        } else if (count < kept_digits) {
            digits[count++] = digit;
            scale -= fraction;
        } else {
            dropped_nonzero |= digit != '0';
            scale += !fraction;
        }
    }

    // The digits of a mantissa's text: sign, digits, point, digits, up to any exponent.
    void add(std::string_view text)
    {
        bool fraction = false;
        for (const char c : text) {
            if (c == '.')
                fraction = true;
            else if (c == 'e' || c == 'E')
                break;
            else if (is_digit(c))
                add(c, fraction);
        }
    }
};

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

// The digits, with a 1 after the kept ones standing for any non-zero dropped, are exact enough for
// correct rounding. An exponent beyond +-100000 gives the same infinity or zero as any larger one.
double to_double(bool negative, const decimal& number, std::int64_t exponent)
{
    if (number.count == 0)
        return negative ? -0.0 : 0.0;
    std::int64_t power = number.scale + exponent;
    char text[kept_digits + 32];
    char* end = text;
    if (negative)
        *end++ = '-';
    end = std::copy(number.digits, number.digits + number.count, end);
    if (number.dropped_nonzero) {
        *end++ = '1';
        --power;
    }
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, std::clamp<std::int64_t>(power, -100000, 100000)).ptr;
    *end = '\0';
    return to_double(text, static_cast<std::size_t>(end - text));
}

// A long number's digits beyond those kept in its word, out of the loop that all numbers take.
[[gnu::noinline]] void take_beyond_kept(decimal& number, typed_word& word, char c, bool fraction,
                                        bool in_exponent)
{
    if (!in_exponent && is_digit(c))
        number.add(c, fraction);
    word.add(c);
}

}  // namespace

// A decimal without an exponent of at most 15 significant digits is told apart from every other
// such by the double it reads as; so its digits are the shortest, and only their place is to be
// chosen, as to_chars chooses it: fixed notation unless scientific is shorter.
char* shortest_text(double value, std::string_view typed, char* out)
{
    const bool negative = !typed.empty() && typed[0] == '-';
    std::string_view number = typed.substr(!typed.empty() && (typed[0] == '-' || typed[0] == '+'));
    const std::size_t point = std::min(number.find('.'), number.size());
    char digits[kept_length];
    std::size_t count = 0;
    bool plain = number.size() < kept_length - 1;  // not cut short; a second point is no digit
    for (std::size_t i = 0; plain && i < number.size(); ++i) {
        if (i != point && is_digit(number[i]))
            digits[count++] = number[i];
        else
            plain = i == point;
    }
    // The digits, without their outer zeros, are those of a whole number times 10^power.
    std::size_t first = 0;
    while (first < count && digits[first] == '0')
        ++first;
    std::size_t last = count;
    while (last > first && digits[last - 1] == '0')
        --last;
    const std::size_t n = last - first;
    if (!plain || n == 0 || n > 15)
        return std::to_chars(out, out + 32, value).ptr;
    const int power = static_cast<int>(point) - static_cast<int>(last);
    const int exponent = power + static_cast<int>(n) - 1;  // of the first digit
    const int fixed = power >= 0 ? static_cast<int>(n) + power
                      : static_cast<int>(n) + power > 0 ? static_cast<int>(n) + 1 : 2 - power;
    const int exponent_size = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientific = static_cast<int>(n) + (n > 1) + 2 + exponent_size;
    // A whole number beyond 15 digits is written in fixed notation with all the digits of the
    // double, which its typed text does not give.
    if (fixed <= scientific && power >= 0 && static_cast<int>(n) + power > 15)
        return std::to_chars(out, out + 32, value).ptr;
    const std::string_view d(digits + first, n);
    if (negative)
        *out++ = '-';
    if (fixed <= scientific) {
        if (power >= 0) {
            out = std::copy(d.begin(), d.end(), out);
            out = std::fill_n(out, power, '0');
        } else if (static_cast<int>(n) + power > 0) {
            const auto whole = static_cast<std::size_t>(static_cast<int>(n) + power);
            out = std::copy(d.begin(), d.begin() + whole, out);
            *out++ = '.';
            out = std::copy(d.begin() + whole, d.end(), out);
        } else {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, -power - static_cast<int>(n), '0');
            out = std::copy(d.begin(), d.end(), out);
        }
        return out;
    }
    *out++ = d[0];
    if (n > 1) {
        *out++ = '.';
        out = std::copy(d.begin() + 1, d.end(), out);
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        *out++ = '0';
    return std::to_chars(out, out + 4, magnitude).ptr;
}

bool broken(std::streambuf& in, const std::ostream& out) { return !out || in.pubsync() == -1; }

// The grammar is the stream's: white space skipped, then the longest run of sign, digits, one
// point and an exponent, which must hold a digit in its mantissa and, if an exponent was begun,
// in the exponent.
reading read_number(std::streambuf& in, std::ostream& out, typed_word& word, double& value)
{
    int c = peek(in, out);
    for (; is_space(c); c = peek(in, out))
        in.sbumpc();
    if (c == EOF)
        return reading::end_of_input;
    word.clear();
    // A number is kept whole in `word` while it fits, and read from there. Beyond that its
    // mantissa's digits go to `number`, those kept so far first.
    decimal number;
    bool fraction = false;
    bool in_exponent = false;
    const auto take = [&] {
        if (word.size() < kept_length) {
            word.add(static_cast<char>(c));
            if (word.size() == kept_length)
                number.add(word.kept());
        } else {
            take_beyond_kept(number, word, static_cast<char>(c), fraction, in_exponent);
        }
        in.sbumpc();
        c = peek(in, out);
    };
    const bool negative = c == '-';
    if (c == '+' || c == '-')
        take();
    bool mantissa = false;
    for (; is_digit(c); take())
        mantissa = true;
    if (c == '.') {
        fraction = true;
        for (take(); is_digit(c); take())
            mantissa = true;
    }
    bool exponent_digits = true;
    std::int64_t exponent = 0;
    if (mantissa && (c == 'e' || c == 'E')) {
        in_exponent = true;
        take();
        const bool exponent_negative = c == '-';
        if (c == '+' || c == '-')
            take();
        for (exponent_digits = false; is_digit(c); take()) {
            exponent = std::min(exponent * 10 + (c - '0'), exponent_limit);
            exponent_digits = true;
        }
        if (exponent_negative)
            exponent = -exponent;
    }
    if (c == EOF && broken(in, out))
        return reading::end_of_input;
    if (!mantissa || !exponent_digits)
        return reading::not_a_number;
    value = word.size() < kept_length ? to_double(word.kept().c_str(), word.size())
                                      : to_double(negative, number, exponent);
    return reading::number;
}

