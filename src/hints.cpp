#include "hints.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

// Changes ASCII letters alone, so that mV and QUIT match the lower-case lists below.
char32_t lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

bool one_of(std::u32string_view word, std::initializer_list<std::u32string_view> words)
{
    return std::any_of(words.begin(), words.end(), [&](std::u32string_view w) { return w == word; });
}

// A number's characters, holding a digit and ending in one or a point, or nothing; then a unit.
bool is_number_with_unit(std::u32string_view word)
{
    const std::size_t unit = word.find_first_not_of(U"0123456789+-.e");
    const std::u32string_view number = word.substr(0, unit);
    return unit != word.npos &&
           (number.empty() || (number.find_first_of(U"0123456789") != number.npos &&
                               (is_digit(number.back()) || number.back() == '.'))) &&
           one_of(word.substr(unit), {U"v", U"mv", U"kv", U"s", U"ms", U"\u4f0f", U"\u4f0f\u7279",
                                      U"\u79d2", U"\u6beb\u79d2"});  // 伏, 伏特, 秒, 毫秒
}

}  // namespace

hint hint_for(std::string_view word, charset set, bool typed_here)
{
    // A word is kept to kept_length bytes, so few characters; ASCII letters in lower case.
    std::u32string codes;
    bool full_width = false;
    for (std::size_t i = 0; i < word.size();) {
        const word_character c = character_at(word.substr(i), set);
        full_width |= c.full_width;
        codes += c.valid ? lower(c.code) : 0;
        i += c.length;
    }
    if (typed_here && one_of(codes, {U"q", U"quit", U"exit", U"\u9000\u51fa", U"\u7ed3\u675f"}))
        return hint::end_of_input;  // 退出, 结束
    if (full_width)
        return hint::full_width;
    if (is_number_with_unit(codes))
        return hint::unit;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == ',' && ((i > 0 && is_digit(codes[i - 1])) ||
                                (i + 1 < codes.size() && is_digit(codes[i + 1]))))
            return hint::comma;
    return hint::none;
}
