#include "picture.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace {

// A cell's charge index must fit 32 bits, beside its count's in the key.
constexpr double charge_index_limit = 2147483648.0;  // 2^31
constexpr int widest_count_shift = 32;               // one cell holds every int32 count
constexpr double hair = 1e-9;                        // of a tick's step

double clamped_charge(double coulombs)
{
    return std::clamp(coulombs * picture_charge_unit, -largest_picture_charge, largest_picture_charge);
}

// How many cells the values in `range` span, at `scale` cells a unit.
double cell_span(const value_range& range, double scale)
{
    return std::floor(range.high * scale) - std::floor(range.low * scale);
}

// 10^exponent, exact where a double holds it: not every C library's pow gives that.
double power_of_ten(int exponent)
{
    double power = 1;
    for (int i = 0; i < std::abs(exponent); ++i)
        power *= 10;
    return exponent < 0 ? 1 / power : power;
}

}  // namespace

void drop_picture::start_file(std::string name) { files_.push_back(std::move(name)); }

std::uint64_t drop_picture::cell_of(std::int32_t number, double charge) const
{
    // fit() has made the charge's index fit 32 bits; a count shifted stays in them.
    const auto count_index = static_cast<std::uint32_t>(static_cast<std::int64_t>(number) >> count_shift_);
    const auto charge_index =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(charge * charge_scale_)));
    return static_cast<std::uint64_t>(count_index) << 32 | charge_index;
}

// Cells high enough for `charge` to have an index of 32 bits.
void drop_picture::fit(double charge)
{
    const double index = std::fabs(charge) * charge_scale_;
    if (index >= charge_index_limit)
        coarsen(0, std::ilogb(index) - 30);
}

void drop_picture::coarsen(int count_shift, int charge_shift)
{
    count_shift_ += count_shift;
    charge_scale_ = std::ldexp(charge_scale_, -charge_shift);
    // The nodes move to their new cells as they are; a cell's first drop speaks for the rest.
    std::unordered_map<std::uint64_t, picture_point> merged;
    merged.reserve(cells_.size());
    while (!cells_.empty()) {
        auto node = cells_.extract(cells_.begin());
        node.key() = cell_of(node.mapped().result.number, node.mapped().charge);
        const auto placed = merged.insert(std::move(node));
        if (placed.inserted)
            continue;
        picture_point& kept = placed.position->second;
        const picture_point& other = placed.node.mapped();
        const long long drops = kept.drops + other.drops;
        if (other.order < kept.order)
            kept = other;
        kept.drops = drops;
    }
    cells_ = std::move(merged);
}

void drop_picture::add(long long line, double voltage, double time, const charge_result& result)
{
    const double charge = clamped_charge(result.electric_charge);
    counts_.add(result.number);
    charges_.add(charge);
    quotients_.add(result.electric_charge / reference_charge);
    fit(charge);
    const picture_point point{added_++, files_.empty() ? 0 : files_.size() - 1, line, voltage, time,
                              result, charge, 1};
    const auto [cell, inserted] = cells_.try_emplace(cell_of(result.number, charge), point);
    if (!inserted) {
        ++cell->second.drops;
        return;
    }
    // Coarser along the axis that the cells spread further on, until they are few enough again.
    while (cells_.size() > picture_cells_cap) {
        const bool counts_wider =
            count_shift_ < widest_count_shift &&
            cell_span(counts_, std::ldexp(1.0, -count_shift_)) >= cell_span(charges_, charge_scale_);
        coarsen(counts_wider ? 1 : 0, counts_wider ? 0 : 1);
    }
}

std::vector<picture_point> drop_picture::points() const
{
    std::vector<picture_point> kept;
    kept.reserve(cells_.size());
    for (const auto& cell : cells_)
        kept.push_back(cell.second);
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    return kept;
}

std::size_t histogram_bin(double quotient)
{
    const double at = (quotient - histogram_low) * histogram_bins_per_unit + 0.5;
    if (!(at >= 0 && at < static_cast<double>(histogram_bins)))
        return histogram_bins;
    return static_cast<std::size_t>(at);
}

void quotient_histogram::add(double quotient)
{
    const std::size_t bin = histogram_bin(quotient);
    if (bin == histogram_bins) {
        ++outside;
        return;
    }
    ++bins[bin];
    inside.add(quotient);
}

double nice_number(double x, bool round)
{
    const double power = power_of_ten(static_cast<int>(std::floor(std::log10(x))));
    const double fraction = x / power;
    if (round)
        return (fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10) * power;
    return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
}

axis_ticks nice_ticks(double low, double high, int ticks, double least_step)
{
    const double range = nice_number(high - low, false);
    const double step = std::max(nice_number(range / (ticks - 1), true), least_step);
    // A tick a hair beyond the data is taken as on it: the step's rounding leaves such hairs.
    const double first = std::floor(low / step + hair);
    const double last = std::ceil(high / step - hair);
    // Some dozen ticks at the most: the step is nearly range / ticks, or least_step above it.
    return {first, static_cast<int>(std::min(last - first, 1000.0)) + 1, step};
}

std::string tick_text(const axis_ticks& ticks, int i)
{
    const double value = ticks.at(i);
    if (value == 0)
        return "0";
    // The exponents of the step and of the largest tick, nudged past log10's rounding.
    const int step_power = static_cast<int>(std::floor(std::log10(ticks.step) + hair));
    const double largest = std::max(std::fabs(ticks.low()), std::fabs(ticks.high()));
    const int largest_power = static_cast<int>(std::floor(std::log10(largest) + hair));
    char text[40];
    const auto end = largest_power >= -4 && largest_power < 7
                         ? std::to_chars(text, std::end(text), value, std::chars_format::fixed,
                                         std::max(0, -step_power))
                         : std::to_chars(text, std::end(text), value, std::chars_format::scientific,
                                         std::max(0, largest_power - step_power));
    return {text, end.ptr};
}

std::string xml_escaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}
