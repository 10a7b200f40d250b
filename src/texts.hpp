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

// The character sets that text is written in and words are read in: UTF-8, the GB family, and any
// other, of which only ASCII is trusted.
enum class charset { utf8, gb2312, gbk, gb18030, ascii };

// The character set that a codeset name (nl_langinfo(CODESET), or CP936) stands for.
charset charset_of(std::string_view codeset);

bool is_gb(charset set);

// The name that the system's converters know a set of the GB family by.
std::string_view codeset_name(charset set);

// The texts for output in `set`: UTF-8, or GBK for the GB family. Where `set` cannot show Chinese,
// a terminal gets UTF-8 and a file GBK, the texts' own bytes.
const texts& texts_for(charset set, bool terminal);

// A rejected word is shown cut to this many of its bytes, between whole characters.
inline constexpr std::size_t shown_length = 40;

// How much of a word is kept to be shown: enough to cut it between whole characters.
inline constexpr std::size_t kept_length = shown_length + 4;

// `word`, typed in `set` (UTF-8, or GB18030 for the GB family), as it can be shown safely where
// `shown_in` is read: its characters converted to `shown_in`, a backslash as \\, and as \xHH
// each byte of what is no character of `set`, of a control, an invisible or a private-use
// character, and of a character that `shown_in` cannot hold. A word longer than shown_length is
// cut and gets "..."; `word` needs only its first kept_length bytes for that.
std::string shown_word(std::string_view word, charset set, charset shown_in);
// The same for a word read in the character set it is shown in.
std::string shown_word(std::string_view word, charset set);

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
