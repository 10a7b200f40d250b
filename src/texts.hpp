#pragma once

#include <string_view>

// The five texts the dialogue writes, in one encoding.
struct texts {
    std::string_view voltage;
    std::string_view time;
    std::string_view electric_charge;
    std::string_view number;
    std::string_view electron;
};

// Literals are split after each escape: in "\xb9" "e" the e would otherwise continue the escape.
inline constexpr texts gbk_texts = {
    "\xc6\xbd\xba\xe2\xb5\xe7\xd1\xb9" "voltage=",
    "\xcf\xc2\xc2\xe4\xca\xb1\xbc\xe4" "time=",
    "\xb5\xe7\xba\xc9\xb5\xe7\xd1\xb9" "electric_charge=",
    "\xb5\xe7\xd7\xd3\xca\xfd" "number=",
    "\xb5\xe7\xba\xc9\xd6\xb5" "electron=",
};

inline constexpr texts utf8_texts = {
    "\xe5\xb9\xb3\xe8\xa1\xa1\xe7\x94\xb5\xe5\x8e\x8b" "voltage=",
    "\xe4\xb8\x8b\xe8\x90\xbd\xe6\x97\xb6\xe9\x97\xb4" "time=",
    "\xe7\x94\xb5\xe8\x8d\xb7\xe7\x94\xb5\xe5\x8e\x8b" "electric_charge=",
    "\xe7\x94\xb5\xe5\xad\x90\xe6\x95\xb0" "number=",
    "\xe7\x94\xb5\xe8\x8d\xb7\xe5\x80\xbc" "electron=",
};

// Whether output gets the UTF-8 texts rather than GBK. Pipes and files always get GBK; a terminal
// gets UTF-8 unless its locale's character set is one of the GB family.
bool locale_wants_utf8(bool terminal, std::string_view codeset);
// The same for Windows: only a console whose output code page is UTF-8 (65001) gets UTF-8.
bool code_page_wants_utf8(bool console, unsigned code_page);
