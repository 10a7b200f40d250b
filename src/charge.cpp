#include "charge.hpp"

#include <cmath>
#include <limits>

namespace {

constexpr double apparatus_constant = 6.636e-15;
constexpr double correction_coefficient = 0.0253;

}  // namespace

// Adding 0.5 to a negative quotient would move it toward zero (-3.0 would count as -2), so
// negative quotients subtract it instead.
std::int32_t count_charges(double quotient)
{
    const double x = quotient < 0.0 ? quotient - 0.5 : quotient + 0.5;
    // Casting a NaN or out-of-range double to an integer is undefined; such counts get the
    // lowest value instead. The bounds are exact doubles, and every x strictly between them
    // truncates into range.
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// One rounded operation per line, in this order; the build forbids fusing them.
charge_result compute_charge(double voltage, double time)
{
    double a = 1.0 / voltage;
    a = a * apparatus_constant;
    const double s = std::sqrt(time);
    double f = correction_coefficient * s;
    f = f + 1.0;
    f = f * time;
    const double p = power_three_halves(f);
    const double electric_charge = a * (1.0 / p);
    const std::int32_t number = count_charges(electric_charge / reference_charge);
    const double electron = electric_charge / static_cast<double>(number);
    return {electric_charge, number, electron};
}
