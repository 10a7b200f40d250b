#pragma once

#include <cstddef>
#include <string>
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

// The character sets that a typed word is decoded in to be shown: UTF-8, the GB family, and any
// other, of which only ASCII is trusted.
enum class charset { utf8, gb2312, gbk, gb18030, ascii };

// The character set that a locale's codeset name (nl_langinfo(CODESET)) stands for.
charset charset_of(std::string_view codeset);

// Whether output gets the UTF-8 texts rather than GBK. Pipes and files always get GBK; a terminal
// gets UTF-8 unless its character set is one of the GB family.
bool locale_wants_utf8(bool terminal, std::string_view codeset);

// A rejected word is shown cut to this many of its bytes, between whole characters.
inline constexpr std::size_t shown_length = 40;

// `word` as it can be shown safely on a terminal of character set `set`: printable characters as
// they are, a backslash as \\, and every other byte as \xHH (controls, C1 controls, bytes that
// begin no character of `set`). A word longer than shown_length is cut and gets "..."; `word`
// needs only its first shown_length + 4 bytes for that.
std::string shown_word(std::string_view word, charset set);
// The same for a word in `set` shown where `shown_in` is read: where they differ, every character
// beyond ASCII as \xHH too.
std::string shown_word(std::string_view word, charset set, charset shown_in);

// What a rejected word suggests its typist got wrong, decided on its characters, so that the
// same word gets the same hint in every character set. At most one, in this order:
// - end_of_input: a word that asks to stop (q, quit, exit, 退出, 结束, in any case), when it was
//   `typed_here` at a terminal;
// - full_width: full-width forms or CJK punctuation (U+FF01 to U+FF5E, U+3000 to U+3002), as a
//   Chinese input method types them;
// - unit: a number with a unit after it (V, mV, kV, s, ms in any case, 伏, 伏特, 秒, 毫秒), or a
//   unit alone;
// - comma: a comma beside a digit.
enum class hint { none, end_of_input, full_width, unit, comma };
hint hint_for(std::string_view word, charset set, bool typed_here);
