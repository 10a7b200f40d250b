#pragma once

#include <cstdint>

#include "charge.hpp"
#include "exact_arithmetic.hpp"  // the sums of the spread, in two parts

// The elementary charge in coulombs, exact since the SI of 2019: what a measured e is compared
// with. The 1.6e-19 that counts a drop's charges stays as it is.
inline constexpr double accepted_electron = 1.602176634e-19;

// Whether a drop's results can go into the experiment's e: a finite charge and electron, from a
// count that is neither 0 nor the lowest int32, which says there was none.
bool is_counted(const charge_result& result);

// Why a drop's results cannot be a drop's: every drop carries at least one elementary charge, of
// either sign. `none` exactly where is_counted holds.
enum class impossible_charge { none, no_fall_time, no_voltage, not_a_number, below_one, beyond_count };
impossible_charge why_impossible(double voltage, double time, const charge_result& result);

// Whether the readings swapped give a count from 1 to 100, as a drop in this experiment carries.
bool swapped_would_count(double voltage, double time);

// What is kept of the drops read, to give the experiment's result: a few sums, whatever their
// number. `electron` is kept as its distances from the first counted drop's (`shift`), which are
// exact, in units of 2^scale, which follows the largest distance so that their squares neither
// overflow nor vanish: where drops agree to the last bits, those bits are all the spread there is.
struct drop_tally {
    long long counted = 0;
    long long left_out = 0;  // computed, but not counted
    long long messages = 0;  // that the input got, as its reading counts them
    double shift = 0;        // the first counted drop's `electron`
    int scale = -1074;       // the sums' unit is 2^scale, raised from the least double's
    two_part_sum distances, squares;  // of the counted drops' `electron` from `shift`
    double charge_by_number = 0, number_squared = 0;  // sums of n·q and n², for the fitted line

    void add(const charge_result& result);  // counted, or left out
    // Files' tallies are merged in order: the shift stays the first counted drop's.
    drop_tally& operator+=(const drop_tally& other);
};

// The experiment's result from `tally`. Only `drops` and `left_out` hold where nothing was
// counted, and the spread only from two drops on.
struct drop_summary {
    long long drops = 0;
    long long left_out = 0;
    long long messages = 0;
    bool has_mean = false;
    bool has_spread = false;
    double mean_electron = 0;
    double standard_deviation = 0;  // the sample's, over N - 1
    double standard_error = 0;      // of the mean
    double fitted_electron = 0;     // the slope through the origin of charge against count
    double relative_error = 0;      // of the mean against accepted_electron, in percent
};
drop_summary summarize(const drop_tally& tally);
