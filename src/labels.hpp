#pragma once

#include <string_view>

#include "charsets.hpp"

// The five texts the dialogue writes, in one encoding.
struct labels {
    std::string_view voltage;
    std::string_view time;
    std::string_view electric_charge;
    std::string_view number;
    std::string_view electron;
};

// Literals are split after each escape: in "\xb9" "e" the e would otherwise continue the escape.
inline constexpr labels gbk_labels = {
    "\xc6\xbd\xba\xe2\xb5\xe7\xd1\xb9" "voltage=",
    "\xcf\xc2\xc2\xe4\xca\xb1\xbc\xe4" "time=",
    "\xb5\xe7\xba\xc9\xb5\xe7\xd1\xb9" "electric_charge=",
    "\xb5\xe7\xd7\xd3\xca\xfd" "number=",
    "\xb5\xe7\xba\xc9\xd6\xb5" "electron=",
};

inline constexpr labels utf8_labels = {
    "\xe5\xb9\xb3\xe8\xa1\xa1\xe7\x94\xb5\xe5\x8e\x8b" "voltage=",
    "\xe4\xb8\x8b\xe8\x90\xbd\xe6\x97\xb6\xe9\x97\xb4" "time=",
    "\xe7\x94\xb5\xe8\x8d\xb7\xe7\x94\xb5\xe5\x8e\x8b" "electric_charge=",
    "\xe7\x94\xb5\xe5\xad\x90\xe6\x95\xb0" "number=",
    "\xe7\x94\xb5\xe8\x8d\xb7\xe5\x80\xbc" "electron=",
};

// The labels for output in `set`: UTF-8, or GBK for the GB family. Where `set` cannot show Chinese,
// a terminal gets UTF-8 and a file GBK, the texts' own bytes.
const labels& labels_for(charset set, bool terminal);
