#include "charge.hpp"
#include "exact_arithmetic.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// f^1.5 rounded once, so that every machine gives the same bits: no C library's pow is correctly
// rounded, and they differ from each other. Almost every f is decided by a double-double value of
// f·√f; the few that fall too near a midpoint between two doubles are decided exactly, in
// integers, by comparing f³ with the midpoint squared.

namespace {

constexpr std::uint64_t hidden_bit = std::uint64_t{1} << 52;
constexpr std::uint64_t fraction_mask = hidden_bit - 1;
constexpr int lowest_exponent = -1074;  // of a subnormal's last bit
constexpr int highest_exponent = 971;   // of DBL_MAX's last bit

// A non-negative double's exact value, whole · 2^exponent, as a double holds it: whole below
// 2^53, and below 2^52 only at the lowest exponent. An exponent above the highest is infinity.
struct exact_value {
    std::uint64_t whole;
    int exponent;
};

exact_value exact_of(double x)
{
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0)
        return {bits & fraction_mask, lowest_exponent};
    return {(bits & fraction_mask) | hidden_bit, biased - 1075};
}

double double_of(exact_value v)
{
    if (v.exponent > highest_exponent)
        return std::numeric_limits<double>::infinity();
    if (v.whole < hidden_bit)
        return std::bit_cast<double>(v.whole);
    const auto biased = static_cast<std::uint64_t>(v.exponent + 1075);
    return std::bit_cast<double>((biased << 52) | (v.whole & fraction_mask));
}

exact_value next_up(exact_value v)
{
    if (v.whole + 1 == hidden_bit << 1)
        return {hidden_bit, v.exponent + 1};
    return {v.whole + 1, v.exponent};
}

exact_value next_down(exact_value v)
{
    if (v.whole == hidden_bit && v.exponent > lowest_exponent)
        return {(hidden_bit << 1) - 1, v.exponent - 1};
    return {v.whole - 1, v.exponent};
}

// An unsigned integer of up to 256 bits, enough for f's whole cubed shifted into line.
struct wide {
    std::array<std::uint32_t, 8> limbs{};  // the lowest first

    explicit wide(std::uint64_t x)
        : limbs{static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(x >> 32)}
    {
    }

    wide times(std::uint64_t x) const
    {
        wide product(0);
        const std::uint64_t halves[] = {x & 0xffffffffu, x >> 32};
        for (std::size_t j = 0; j < 2; ++j) {
            std::uint64_t carry = 0;
            for (std::size_t i = 0; i + j < limbs.size(); ++i) {
                const std::uint64_t sum = product.limbs[i + j] + limbs[i] * halves[j] + carry;
                product.limbs[i + j] = static_cast<std::uint32_t>(sum);
                carry = sum >> 32;
            }
        }
        return product;
    }

    wide shifted(int bits) const
    {
        wide moved(0);
        const auto whole_limbs = static_cast<std::size_t>(bits / 32);
        for (std::size_t i = whole_limbs; i < limbs.size(); ++i)
            moved.limbs[i] = limbs[i - whole_limbs];
        return moved.times(std::uint64_t{1} << (bits % 32));
    }

    int length() const
    {
        for (std::size_t i = limbs.size(); i-- > 0;)
            if (limbs[i] != 0)
                return static_cast<int>(32 * i + std::bit_width(limbs[i]));
        return 0;
    }
};

int compare(const wide& a, const wide& b)
{
    for (std::size_t i = a.limbs.size(); i-- > 0;)
        if (a.limbs[i] != b.limbs[i])
            return a.limbs[i] < b.limbs[i] ? -1 : 1;
    return 0;
}

// The sign of a·2^ea − b·2^eb, for a and b above 0.
int compare(const wide& a, int ea, const wide& b, int eb)
{
    const int length_a = a.length(), length_b = b.length();
    if (length_a + ea != length_b + eb)
        return length_a + ea < length_b + eb ? -1 : 1;
    return ea > eb ? compare(a.shifted(ea - eb), b) : compare(a, b.shifted(eb - ea));
}

// The sign of f^1.5 − the midpoint of `low` and the double above it, as of f³ − midpoint².
int compare_with_midpoint(exact_value f, exact_value low)
{
    const exact_value high = next_up(low);
    const std::uint64_t twice = low.whole + (high.whole << (high.exponent - low.exponent));
    const wide cube = wide(f.whole).times(f.whole).times(f.whole);
    return compare(cube, 3 * f.exponent, wide(twice).times(twice), 2 * (low.exponent - 1));
}

// f^1.5 rounded to nearest, ties to even, stepping from y·2^scale, within a few doubles of it.
// The integers hold past the largest double, where a value of 2^1024 or more stands for infinity.
// Out of line, so that the common path saves no registers for it.
[[gnu::noinline]] double rounded_exactly(exact_value f, double y, int scale)
{
    const exact_value y_exact = exact_of(y);
    exact_value near{y_exact.whole, y_exact.exponent + scale};
    if (near.exponent < lowest_exponent) {
        const int shift = lowest_exponent - near.exponent;
        near = {shift >= 64 ? 0 : near.whole >> shift, lowest_exponent};
    }
    for (;;) {
        const int above = compare_with_midpoint(f, near);
        if (above > 0) {
            near = next_up(near);
            continue;
        }
        if (above == 0)
            return double_of(near.whole % 2 == 0 ? near : next_up(near));
        if (near.whole == 0)
            return double_of(near);
        const exact_value below = next_down(near);
        const int under = compare_with_midpoint(f, below);
        if (under < 0) {
            near = below;
            continue;
        }
        if (under == 0)
            return double_of(below.whole % 2 == 0 ? below : near);
        return double_of(near);
    }
}

}  // namespace

double power_three_halves(double f)
{
    const auto bits = std::bit_cast<std::uint64_t>(f);
    if (bits - hidden_bit >= (std::uint64_t{0x7fe} << 52)) {  // not a positive normal double
        if (std::isnan(f))
            return f;
        if (f == 0.0 || std::fabs(f) < 0x1p-1022)
            return f < 0 ? std::numeric_limits<double>::quiet_NaN() : 0.0;  // -0 gives +0 too
        return std::isinf(f) ? std::numeric_limits<double>::infinity()
                             : std::numeric_limits<double>::quiet_NaN();
    }
    // f = m·4^k with m in [1, 4), so that f^1.5 = m^1.5·2^(3k), with m^1.5 in [1, 8].
    const int binade = static_cast<int>(bits >> 52) - 1023;
    const int k = binade >> 1;
    const double m = std::bit_cast<double>((bits & fraction_mask) |
                                           static_cast<std::uint64_t>(1023 + (binade & 1)) << 52);
    // √m = s + r/(2s) nearly, with r = m − s² exactly; so m·√m = m·s + s·r/2 nearly.
    const double s = std::sqrt(m);
    const two_part_sum s_split = split(s);
    const auto square = exact_square(s, s_split);
    const double r = (m - square.high) - square.low;
    const auto product = exact_product(m, split(m), s, s_split);
    const double correction = product.low + s * r * 0.5;
    const auto [y, left] = normalized(product.high, correction);  // y + left: the double-double
    // That value is within 2^-101 of m^1.5, which rounds to y too unless a midpoint is nearer:
    // as Ziv tests it, y + left moved away from y by a little more than that still rounds to y.
    // (Where left is too small for the move to cover the error, no midpoint is near.)
    const bool decided = y + left * 0x1.0000000001p0 == y;  // 1 + 2^-40
    const int scale = 3 * k;
    if (decided && scale >= -1022 && scale <= 1023)  // y in [1, 8]: normal or infinity, exactly
        return y * std::bit_cast<double>(static_cast<std::uint64_t>(1023 + scale) << 52);
    if (scale > 1023)
        return std::numeric_limits<double>::infinity();  // f^1.5 of at least 2^1026
    return rounded_exactly(exact_of(f), y, scale);
}
