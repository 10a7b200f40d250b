#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "charge.hpp"
#include "language.hpp"
#include "summary.hpp"

// The picture's unit of charge, 10^-19 C, and the most its charges are taken to be: a charge
// beyond it (which no counted reading gives) is drawn at it, so that every axis stays finite.
inline constexpr double picture_charge_unit = 1e19;  // per coulomb
inline constexpr double largest_picture_charge = 1e300;

// At most this many points are kept; more, and the grid they are kept on is made coarser.
inline constexpr std::size_t picture_cells_cap = 32768;

// A drop drawn, which stands for the drops that came after it on the same cell of the grid.
struct picture_point {
    std::uint64_t order;  // of the drop, among those added
    std::size_t file;
    long long line;
    double voltage, time;
    charge_result result;
    double charge;        // in 10^-19 C, clamped
    long long drops;      // how many it stands for, itself included
};

// The lowest and highest of the values added.
struct value_range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double value)
    {
        low = value < low ? value : low;
        high = value > high ? value : high;
    }
};

// The histogram of charge / 1.6e-19, the quotient that a count is rounded from: fixed bins, each
// centred on a multiple of 1 / histogram_bins_per_unit, from histogram_low to histogram_high.
inline constexpr int histogram_bins_per_unit = 20;
inline constexpr int histogram_low = -10, histogram_high = 100;
inline constexpr std::size_t histogram_bins =
    static_cast<std::size_t>((histogram_high - histogram_low) * histogram_bins_per_unit + 1);
struct quotient_histogram {
    std::vector<long long> bins = std::vector<long long>(histogram_bins);
    long long outside = 0;     // drops beyond the bins, either way
    value_range inside;        // of the quotients in the bins
    void add(double quotient);
};
// The bin of `quotient`, or histogram_bins for one outside them all.
std::size_t histogram_bin(double quotient);
inline double bin_centre(std::size_t bin)
{
    return histogram_low + static_cast<double>(bin) / histogram_bins_per_unit;
}

// What a picture keeps of the counted drops, in memory bounded whatever their number.
class drop_picture {
public:
    // The drops added next are read from the input shown as `name`: UTF-8, already shown safely
    // (escaped as a message shows it), - for standard input.
    void start_file(std::string name);
    // A counted drop (is_counted): the line of its voltage, its readings and its results.
    void add(long long line, double voltage, double time, const charge_result& result);

    const std::vector<std::string>& files() const { return files_; }
    std::size_t cells() const { return cells_.size(); }
    // The points kept, in the order of their drops.
    std::vector<picture_point> points() const;
    value_range counts() const { return counts_; }
    value_range charges() const { return charges_; }  // in 10^-19 C
    const quotient_histogram& quotients() const { return quotients_; }

private:
    std::uint64_t cell_of(std::int32_t number, double charge) const;
    void fit(double charge);
    void coarsen(int count_shift, int charge_shift);

    std::vector<std::string> files_;
    std::unordered_map<std::uint64_t, picture_point> cells_;
    // A cell is 2^count_shift counts wide and 1 / charge_scale, a power of two, high.
    int count_shift_ = 0;
    double charge_scale_ = 1024;
    std::uint64_t added_ = 0;
    value_range counts_, charges_;
    quotient_histogram quotients_;
};

// What the picture was drawn from: how many inputs were read, and the name of the one where
// one was (UTF-8, shown safely, - for standard input).
struct picture_source {
    long long inputs = 0;
    std::string name;
};

// Writes `drops` as an SVG 1.1 picture in UTF-8, with the summary of `total` on it and the
// inputs named under its title, in the words of `lang`.
void write_picture(std::ostream& out, const drop_picture& drops, const drop_tally& total,
                   language lang, const picture_source& source);
