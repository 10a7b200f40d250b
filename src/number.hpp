#pragma once

#include <cstdint>
#include <string_view>

#include "hints.hpp"  // typed_word

// Numbers as a C++ text stream reads a double in the C locale, a character at a time; no I/O.

enum class reading { number, not_a_number, end_of_input };

// Rounding a decimal to a double depends on at most 767 significant digits; beyond these only
// whether any later digit is non-zero matters.
inline constexpr std::size_t kept_digits = 800;

// A number's text as it is read: whole in `word` while it fits, its digits beyond that kept in a
// bounded decimal. The grammar is the stream's: the longest run of sign, digits, one point and an
// exponent, which must hold a digit in its mantissa and, if an exponent was begun, in the
// exponent.
class number_reader {
public:
    explicit number_reader(typed_word& word) : word_(word) { word.clear(); }
    // Whether `c`, a character or EOF, goes on with the number; if so, it is taken into the word.
    bool take(int c);
    // Once a character did not go on with it: whether the text read is a number, and its value.
    reading finish(double& value) const;

private:
    enum class part { start, sign, whole, fraction, exponent_mark, exponent_sign, exponent };
    void add_digit(char digit);
    double exact_value() const;

    typed_word& word_;
    part part_ = part::start;
    bool negative_ = false, mantissa_ = false;
    std::int64_t exponent_ = 0;
    bool exponent_negative_ = false;
    // The digits of a number too long to be read from its word: the first kept_digits, and the
    // power of ten that they, read as a whole number, are scaled by.
    char digits_[kept_digits];
    std::size_t count_ = 0;
    bool dropped_nonzero_ = false;
    std::int64_t scale_ = 0;
};

// The plain decimal that `text` begins with, a sign, digits and at most one point, shorter than
// kept_length: its length, with its value, as the reader above gives it, at `value`; 0 where
// `text` begins with none.
std::size_t plain_decimal(std::string_view text, double& value);
