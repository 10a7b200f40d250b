#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "charsets.hpp"

// The summary's words, in the labels' style: a Chinese word, the English name and =.
struct summary_labels {
    std::string_view file;   // heads a file's summary
    std::string_view files;  // heads the summary of all the files
    std::string_view drops;
    std::string_view left_out;
    std::string_view messages;  // that the input got
    std::string_view mean_electron;
    std::string_view standard_deviation;
    std::string_view standard_error;
    std::string_view fitted_electron;
    std::string_view relative_error;
};

// Every one of the summary's words, the two headings first; the compiler checks that none is
// left out, and the tests that each is written and converted.
inline constexpr std::string_view summary_labels::*summary_fields[] = {
    &summary_labels::file,           &summary_labels::files,          &summary_labels::drops,
    &summary_labels::left_out,       &summary_labels::messages,       &summary_labels::mean_electron,
    &summary_labels::standard_deviation,
    &summary_labels::standard_error, &summary_labels::fitted_electron, &summary_labels::relative_error,
};
inline constexpr std::size_t summary_headings = 2;
static_assert(sizeof(summary_labels) == std::size(summary_fields) * sizeof(std::string_view),
              "summary_fields must list every word of the summary");

// The five texts the dialogue writes, and the summary's, in one encoding.
struct labels {
    std::string_view voltage;
    std::string_view time;
    std::string_view electric_charge;
    std::string_view number;
    std::string_view electron;
    summary_labels summary;
};

// Literals are split after each escape: in "\xb9" "e" the e would otherwise continue the escape.
inline constexpr labels gbk_labels = {
    "\xc6\xbd\xba\xe2\xb5\xe7\xd1\xb9" "voltage=",
    "\xcf\xc2\xc2\xe4\xca\xb1\xbc\xe4" "time=",
    "\xb5\xe7\xba\xc9\xb5\xe7\xd1\xb9" "electric_charge=",
    "\xb5\xe7\xd7\xd3\xca\xfd" "number=",
    "\xb5\xe7\xba\xc9\xd6\xb5" "electron=",
    {
        "\xce\xc4\xbc\xfe" "file=",
        "\xce\xc4\xbc\xfe\xca\xfd" "files=",
        "\xd3\xcd\xb5\xce\xca\xfd" "drops=",
        "\xcc\xde\xb3\xfd\xca\xfd" "left_out=",
        "\xcc\xe1\xca\xbe\xca\xfd" "messages=",
        "\xc6\xbd\xbe\xf9\xb5\xe7\xba\xc9\xd6\xb5" "mean_electron=",
        "\xb1\xea\xd7\xbc\xb2\xee" "standard_deviation=",
        "\xb1\xea\xd7\xbc\xce\xf3\xb2\xee" "standard_error=",
        "\xc4\xe2\xba\xcf\xb5\xe7\xba\xc9\xd6\xb5" "fitted_electron=",
        "\xcf\xe0\xb6\xd4\xce\xf3\xb2\xee" "relative_error=",
    },
};

inline constexpr labels utf8_labels = {
    "\xe5\xb9\xb3\xe8\xa1\xa1\xe7\x94\xb5\xe5\x8e\x8b" "voltage=",
    "\xe4\xb8\x8b\xe8\x90\xbd\xe6\x97\xb6\xe9\x97\xb4" "time=",
    "\xe7\x94\xb5\xe8\x8d\xb7\xe7\x94\xb5\xe5\x8e\x8b" "electric_charge=",
    "\xe7\x94\xb5\xe5\xad\x90\xe6\x95\xb0" "number=",
    "\xe7\x94\xb5\xe8\x8d\xb7\xe5\x80\xbc" "electron=",
    {
        "\xe6\x96\x87\xe4\xbb\xb6" "file=",
        "\xe6\x96\x87\xe4\xbb\xb6\xe6\x95\xb0" "files=",
        "\xe6\xb2\xb9\xe6\xbb\xb4\xe6\x95\xb0" "drops=",
        "\xe5\x89\x94\xe9\x99\xa4\xe6\x95\xb0" "left_out=",
        "\xe6\x8f\x90\xe7\xa4\xba\xe6\x95\xb0" "messages=",
        "\xe5\xb9\xb3\xe5\x9d\x87\xe7\x94\xb5\xe8\x8d\xb7\xe5\x80\xbc" "mean_electron=",
        "\xe6\xa0\x87\xe5\x87\x86\xe5\xb7\xae" "standard_deviation=",
        "\xe6\xa0\x87\xe5\x87\x86\xe8\xaf\xaf\xe5\xb7\xae" "standard_error=",
        "\xe6\x8b\x9f\xe5\x90\x88\xe7\x94\xb5\xe8\x8d\xb7\xe5\x80\xbc" "fitted_electron=",
        "\xe7\x9b\xb8\xe5\xaf\xb9\xe8\xaf\xaf\xe5\xb7\xae" "relative_error=",
    },
};

// The labels for output in `set`: UTF-8, or GBK for the GB family. Where `set` cannot show Chinese,
// a terminal gets UTF-8 and a file GBK, the texts' own bytes.
inline const labels& labels_for(charset set, bool terminal)
{
    return set == charset::utf8 || (set == charset::ascii && terminal) ? utf8_labels : gbk_labels;
}
