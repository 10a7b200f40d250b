#include "summary.hpp"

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

void drop_tally::add(const charge_result& result)
{
    if (!is_counted(result)) {
        ++left_out;
        return;
    }
    ++counted;
    const double distance = result.electron - mean_electron;
    mean_electron += distance / static_cast<double>(counted);
    squares += distance * (result.electron - mean_electron);
    const double number = result.number;
    charge_by_number += number * result.electric_charge;
    number_squared += number * number;
}

// Chan, Golub and LeVeque's merge of two Welford tallies.
drop_tally& drop_tally::operator+=(const drop_tally& other)
{
    const long long both = counted + other.counted;
    if (both > 0) {
        const double distance = other.mean_electron - mean_electron;
        const double share = static_cast<double>(other.counted) / static_cast<double>(both);
        mean_electron += distance * share;
        squares += other.squares + distance * distance * static_cast<double>(counted) * share;
    }
    counted = both;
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
    s.has_mean = true;
    s.mean_electron = tally.mean_electron;
    s.fitted_electron = tally.charge_by_number / tally.number_squared;
    s.relative_error = std::fabs(tally.mean_electron - accepted_electron) / accepted_electron * 100;
    if (tally.counted >= 2) {
        const double n = static_cast<double>(tally.counted);
        s.has_spread = true;
        s.standard_deviation = std::sqrt(tally.squares / (n - 1));
        s.standard_error = s.standard_deviation / std::sqrt(n);
    }
    return s;
}
