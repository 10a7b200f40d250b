#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "charsets.hpp"

// The languages that the program speaks, how one is chosen, and how a value goes into a text.

enum class language { english, chinese, count };
inline constexpr std::size_t language_count = static_cast<std::size_t>(language::count);

// Each language, in the order of `language`: its name, how the names of the locales that ask for
// it begin (as gettext matches them), and whether its texts go beyond ASCII, so that only a
// character set that can show them gets them, converted for the GB family. Each has a table of
// its texts in messages.cpp; the compiler checks that none is left out.
struct language_facts {
    language which;
    std::string_view name;
    std::string_view locale_prefix;
    bool beyond_ascii;
};
inline constexpr language_facts languages[] = {
    {language::english, "english", "en", false},
    {language::chinese, "chinese", "zh", true},
};
constexpr bool languages_in_order()
{
    for (std::size_t i = 0; i < std::size(languages); ++i)
        if (static_cast<std::size_t>(languages[i].which) != i || languages[i].name.empty() ||
            languages[i].locale_prefix.empty())
            return false;
    return std::size(languages) == language_count && !languages[0].beyond_ascii;
}
static_assert(languages_in_order(), "languages must list every language, in order, English first");

inline const language_facts& facts_of(language lang) { return languages[static_cast<std::size_t>(lang)]; }

// How many "{}" `text` holds: a translation's text holds as many as the source's.
constexpr std::size_t placeholders(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find("{}", at)) != text.npos; at += 2)
        ++count;
    return count;
}

// A language's table of texts of one kind: its messages, or its picture's words.
template <class texts>
struct translation {
    language which;
    const texts& table;
};

// Whether `tables` hold every language, each in its place, and in each every one of `fields`,
// once, with as many "{}" as the first table's (English, the source). Each kind of text has
// its tables checked so, at compile time.
template <class texts, std::size_t table_count, std::size_t field_count>
constexpr bool all_written(const translation<texts> (&tables)[table_count],
                           std::string_view texts::* const (&fields)[field_count])
{
    for (std::size_t f = 0; f < field_count; ++f)
        for (std::size_t g = 0; g < f; ++g)
            if (fields[g] == fields[f])
                return false;
    for (std::size_t i = 0; i < table_count; ++i) {
        if (static_cast<std::size_t>(tables[i].which) != i)
            return false;
        for (const auto field : fields) {
            const std::string_view text = tables[i].table.*field;
            if (text.empty() || placeholders(text) != placeholders(tables[0].table.*field))
                return false;
        }
    }
    return table_count == language_count;
}

// `text` with each "{}" in turn replaced by the next of `values`.
std::string fill(std::string_view text, std::initializer_list<std::string_view> values);

// The language of the messages, as gettext chooses it: `locale` is the first of LC_ALL,
// LC_MESSAGES and LANG that is set; in any locale but C and POSIX, a `language_list` (GNU's
// LANGUAGE) goes first. Where that names no language with a translation, English.
language language_of(std::string_view language_list, std::string_view locale);

// `lang`, or English where `set` cannot show it.
language readable(language lang, charset set);
