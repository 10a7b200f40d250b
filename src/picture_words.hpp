#pragma once

#include <string_view>

#include "language.hpp"

// The picture's words in one language, in UTF-8. A "{}" stands for a value put into the text,
// each in turn.
struct picture_words {
    std::string_view xml_lang;        // the language's tag, for the fonts
    std::string_view title;
    std::string_view count_axis;
    std::string_view charge_axis;     // in 10^-19 C
    std::string_view drop;            // the legend's point
    std::string_view fitted_line;
    std::string_view accepted_line;   // the accepted e, in 10^-19 C
    std::string_view result;          // heads the summary
    std::string_view merged;          // how many points stand for more than one drop
    std::string_view histogram;       // its title
    std::string_view quotient_axis;
    std::string_view drops_axis;
    std::string_view bin_width;
    std::string_view outside;         // how many drops fall beyond the bins, and the bins' ends
    std::string_view place;           // a point's file and line
    std::string_view standard_input;
    std::string_view more_drops;      // how many more a point stands for
    std::string_view no_drops;
};

const picture_words& picture_words_in(language lang);
