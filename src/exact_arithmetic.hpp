#pragma once

// Error-free sums and products in plain rounded doubles, Knuth's and Dekker's, with no fused
// multiply-add: not every x86-64 processor has one, and a library's software one is slow, so that
// the same bits come out everywhere at one speed. Exact where no product overflows or falls into
// the subnormals.

// A value in two doubles, the second the rounding error of the first: about 106 bits.
struct two_part_sum {
    double high = 0, low = 0;
};

// Knuth's sum: a + b as the rounded sum and its error, exactly.
inline two_part_sum exact_sum(double a, double b)
{
    const double sum = a + b;
    const double b_part = sum - a;
    return {sum, (a - (sum - b_part)) + (b - b_part)};
}

// The same, Dekker's, where a's exponent is at least b's, or a is 0.
inline two_part_sum normalized(double a, double b)
{
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// Veltkamp's split of a into two halves of 26 bits: high + low = a.
inline two_part_sum split(double a)
{
    const double scaled = 134217729.0 * a;  // 2^27 + 1
    const double high = scaled - (scaled - a);
    return {high, a - high};
}

// a·b as its rounding and its error, from the splits of a and b.
inline two_part_sum exact_product(double a, two_part_sum a_split, double b, two_part_sum b_split)
{
    const double product = a * b;
    double error = a_split.high * b_split.high - product;
    error = error + a_split.high * b_split.low;
    error = error + a_split.low * b_split.high;
    error = error + a_split.low * b_split.low;
    return {product, error};
}

inline two_part_sum exact_product(double a, double b) { return exact_product(a, split(a), b, split(b)); }

inline two_part_sum exact_square(double a, two_part_sum a_split)
{
    const double square = a * a;
    double error = a_split.high * a_split.high - square;
    error = error + (a_split.high + a_split.high) * a_split.low;
    error = error + a_split.low * a_split.low;
    return {square, error};
}
