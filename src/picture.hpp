#pragma once

#include <iosfwd>
#include <string>

#include "charge.hpp"
#include "messages.hpp"  // language
#include "summary.hpp"

// What a picture keeps of the counted drops, in memory bounded whatever their number.
class drop_picture {
public:
    // The drops added next are read from the input shown as `name`: UTF-8, already shown safely
    // (escaped as a message shows it), - for standard input.
    void start_file(std::string name);
    // A counted drop (is_counted): the line of its voltage, its readings and its results.
    void add(long long line, double voltage, double time, const charge_result& result);
};

// Writes `drops` as an SVG 1.1 picture in UTF-8, with the summary of `total` on it, in the
// words of `lang`.
void write_picture(std::ostream& out, const drop_picture& drops, const drop_tally& total,
                   language lang);
