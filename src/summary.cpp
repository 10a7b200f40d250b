#include "summary.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>

bool is_counted(const charge_result& result)
{
    return std::isfinite(result.electric_charge) && std::isfinite(result.electron) &&
           result.number != 0 && result.number != std::numeric_limits<std::int32_t>::min();
}

impossible_charge why_impossible(double voltage, double time, const charge_result& result)
{
    if (is_counted(result))
        return impossible_charge::none;
    if (std::isnan(voltage) || std::isnan(time))
        return impossible_charge::not_a_number;
    if (time <= 0)
        return impossible_charge::no_fall_time;
    if (voltage == 0)
        return impossible_charge::no_voltage;
    return result.number == 0 ? impossible_charge::below_one : impossible_charge::beyond_count;
}

bool swapped_would_count(double voltage, double time)
{
    // Not of either sign: a negative time swapped would make a negative voltage's drop, which is
    // no likelier what was meant than a mistyped sign.
    const std::int32_t number = compute_charge(time, voltage).number;
    return number >= 1 && number <= 100;
}

namespace {

two_part_sum operator+(two_part_sum a, two_part_sum b)
{
    const two_part_sum high = exact_sum(a.high, b.high);
    return normalized(high.high, high.low + (a.low + b.low));
}

two_part_sum operator-(two_part_sum a)
{
    return {-a.high, -a.low};
}

two_part_sum operator*(two_part_sum a, two_part_sum b)
{
    const double product = a.high * b.high;
    return normalized(product, exact_product(a.high, b.high).low + (a.high * b.low + a.low * b.high));
}

// 2^exponent; built from its bits where it is a normal double, so that a drop costs no call.
double power_of_two(int exponent)
{
    if (exponent < -1022 || exponent > 1023)
        return std::ldexp(1.0, exponent);
    return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52);
}

// a·2^exponent, rounded once as ldexp rounds it.
two_part_sum scaled(two_part_sum a, int exponent)
{
    if (exponent < -1022 || exponent > 1023)
        return {std::ldexp(a.high, exponent), std::ldexp(a.low, exponent)};
    const double by = power_of_two(exponent);
    return {a.high * by, a.low * by};
}

// a / b to about 106 bits: the rounded quotient and that of what it leaves, whose difference from
// a is exact, as the product is close to a.
two_part_sum operator/(two_part_sum a, double b)
{
    const double high = a.high / b;
    const two_part_sum product = exact_product(high, b);
    return normalized(high, (((a.high - product.high) - product.low) + a.low) / b);
}

// The scale at which `distance` is below 2 in its units, as every distance of the tally is.
int scale_for(double distance, int scale)
{
    if (std::fabs(distance) < power_of_two(scale))  // most drops: the scale holds
        return scale;
    return std::max(scale, std::ilogb(distance) + 1);
}

// The tally's sums in the unit 2^to, at least its own; nothing to do, as for most drops, where it
// is its own.
void raise_scale(drop_tally& tally, int to)
{
    if (to == tally.scale)
        return;
    tally.distances = scaled(tally.distances, tally.scale - to);
    tally.squares = scaled(tally.squares, 2 * (tally.scale - to));
    tally.scale = to;
}

}  // namespace

void drop_tally::add(const charge_result& result)
{
    if (!is_counted(result)) {
        ++left_out;
        return;
    }
    if (counted++ == 0)
        shift = result.electron;
    // The drop's distance, exact, in the sums' unit, raised to it where it is larger.
    const two_part_sum distance = exact_sum(result.electron, -shift);
    raise_scale(*this, scale_for(distance.high, scale));
    const two_part_sum in_units = scaled(distance, -scale);
    distances = distances + in_units;
    squares = squares + in_units * in_units;
    const double number = result.number;
    charge_by_number += number * result.electric_charge;
    number_squared += number * number;
}

// The other's distances are from its own shift: moved to this one by d, its shift less this
// one's, the sum of its m drops' distances grows by m·d and that of their squares by 2d times that
// sum and m·d². The sums are kept to about 106 bits, at the larger scale, or d's.
drop_tally& drop_tally::operator+=(const drop_tally& other)
{
    if (other.counted > 0) {
        if (counted == 0)
            shift = other.shift;
        const two_part_sum moved = exact_sum(other.shift, -shift);
        raise_scale(*this, scale_for(moved.high, std::max(scale, other.scale)));
        const two_part_sum by = scaled(moved, -scale), sum = scaled(other.distances, other.scale - scale);
        const two_part_sum drops{static_cast<double>(other.counted), 0};
        distances = distances + sum + drops * by;
        squares = squares + scaled(other.squares, 2 * (other.scale - scale)) + (by + by) * sum + drops * by * by;
    }
    counted += other.counted;
    left_out += other.left_out;
    messages += other.messages;
    charge_by_number += other.charge_by_number;
    number_squared += other.number_squared;
    return *this;
}

drop_summary summarize(const drop_tally& tally)
{
    drop_summary s{.drops = tally.counted, .left_out = tally.left_out, .messages = tally.messages};
    if (tally.counted == 0)
        return s;
    const double n = static_cast<double>(tally.counted);
    s.has_mean = true;
    // The mean distance to about 106 bits, then added to the shift and rounded once: where the first
    // drop is far above the others, the shift and the distance cancel to a part in n.
    const two_part_sum distance = scaled(tally.distances / n, tally.scale);
    const two_part_sum mean = exact_sum(tally.shift, distance.high);
    s.mean_electron = mean.high + (mean.low + distance.low);
    s.fitted_electron = tally.charge_by_number / tally.number_squared;
    s.relative_error = std::fabs(s.mean_electron - accepted_electron) / accepted_electron * 100;
    if (tally.counted >= 2) {
        // n(n - 1) times the variance: n times the sum of squares less the square of the sum,
        // which cancel to one part in n + 1 at most, since the shift is one of the drops.
        const two_part_sum squares = two_part_sum{n, 0} * tally.squares + -(tally.distances * tally.distances);
        s.has_spread = true;
        s.standard_deviation = std::ldexp(std::sqrt(squares.high / (n * (n - 1))), tally.scale);
        s.standard_error = s.standard_deviation / std::sqrt(n);
    }
    return s;
}
