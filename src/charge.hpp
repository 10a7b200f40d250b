#pragma once

#include <cstdint>

// The charge that a drop's charge is divided by to count its elementary charges.
inline constexpr double reference_charge = 1.6e-19;

struct charge_result {
    double electric_charge;  // coulomb
    std::int32_t number;     // elementary charges on the drop
    double electron;         // coulomb per elementary charge
};

// The balanced-drop formula, one drop at a time. Every value, infinite and not-a-number included,
// yields a result.
charge_result compute_charge(double voltage, double time);

// f^1.5 correctly rounded (to nearest, ties to even), with pow(f, 1.5)'s values where f is
// not-a-number, negative, zero or infinite: the same bits on every machine.
double power_three_halves(double f);

// The whole number of elementary charges nearest to `quotient`, halves away from zero; the lowest
// int32 when there is none in range (not-a-number, infinities, beyond +-2^31).
std::int32_t count_charges(double quotient);
