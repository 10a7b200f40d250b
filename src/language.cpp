#include "language.hpp"

// The choice of the messages' language, as gettext makes it (language_of and readable).

namespace {

// The language that a locale's name, or an entry of LANGUAGE, asks for, if it has a table.
const language_facts* language_named(std::string_view name)
{
    for (const language_facts& facts : languages)
        if (name.starts_with(facts.locale_prefix))
            return &facts;
    return nullptr;
}

}  // namespace

language language_of(std::string_view language_list, std::string_view locale)
{
    const auto of = [](std::string_view name) {
        const language_facts* named = language_named(name);
        return named != nullptr ? named->which : language::english;
    };
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."))
        return language::english;
    // Entries for languages without a table are passed over, as gettext finds no catalogue.
    while (!language_list.empty()) {
        const std::size_t end = language_list.find(':');
        const std::string_view entry = language_list.substr(0, end);
        if (language_named(entry) != nullptr)
            return of(entry);
        language_list.remove_prefix(end == language_list.npos ? language_list.size() : end + 1);
        if (language_list.empty())
            return language::english;
    }
    return of(locale);
}

language readable(language lang, charset set)
{
    return set == charset::ascii && facts_of(lang).beyond_ascii ? language::english : lang;
}

std::string fill(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string filled;
    for (const std::string_view value : values) {
        const std::size_t at = text.find("{}");
        if (at == text.npos)
            break;
        filled.append(text.substr(0, at)).append(value);
        text.remove_prefix(at + 2);
    }
    return filled.append(text);
}
