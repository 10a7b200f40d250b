#include "picture.hpp"

#include <algorithm>
#include <cmath>

namespace {

// A cell's charge index must fit 32 bits, beside its count's in the key.
constexpr double charge_index_limit = 2147483648.0;  // 2^31
constexpr int widest_count_shift = 32;               // one cell holds every int32 count

double clamped_charge(double coulombs)
{
    return std::clamp(coulombs * picture_charge_unit, -largest_picture_charge, largest_picture_charge);
}

// How many cells the values in `range` span, at `scale` cells a unit.
double cell_span(const value_range& range, double scale)
{
    return std::floor(range.high * scale) - std::floor(range.low * scale);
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
