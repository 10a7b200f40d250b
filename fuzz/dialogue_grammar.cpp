#include "dialogue_grammar.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

[[noreturn]] void fail(const char* what, std::string_view near)
{
    std::fprintf(stderr, "%s near \"%.*s\"\n", what, static_cast<int>(near.size()), near.data());
    std::abort();
}

namespace {

bool take_digits(std::string_view& text)
{
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    text.remove_prefix(n);
    return n > 0;
}

// A number as the default stream format writes it, then a line end; its value.
double take_number(std::string_view& text, bool integer)
{
    const std::string_view start = text;
    take(text, "-");
    if (integer ? !take_digits(text)
                : !(take(text, "inf") || take(text, "nan") ||
                    (take_digits(text) && (!take(text, ".") || take_digits(text)) &&
                     (!(take(text, "e+") || take(text, "e-")) || take_digits(text)))))
        fail("not a number", start);
    const std::string written(start.substr(0, start.size() - text.size()));
    if (!take(text, "\n"))
        fail("number not ended by a line end", start);
    return std::strtod(written.c_str(), nullptr);
}

}  // namespace

bool take_impossible(std::string_view& text, const answer& a, bool in_table)
{
    static const messages english = messages_in(language::english, charset::utf8);
    const std::string& before = english.impossible_drop.substr(0, english.impossible_drop.find("{}"));
    std::string_view rest = text;
    if (!take(rest, before))
        return false;
    // A count of 0 has a finite charge below half an elementary charge, which no zero, negative or
    // missing reading gives; a finite charge too large to count is only that. Else an infinite or
    // not-a-number charge: any reason but the first.
    const bool finite = std::isfinite(a.electric_charge);
    const std::string* reason = nullptr;
    for (const std::string* r : {&english.below_one_charge, &english.beyond_count, &english.no_fall_time,
                                 &english.no_voltage, &english.reading_not_a_number})
        if (rest.starts_with(*r) && reason == nullptr)
            reason = r;
    if (reason == nullptr || (a.number == 0) != (reason == &english.below_one_charge) ||
        (finite && a.number != 0 && reason != &english.beyond_count))
        fail("a reason that the drop's results do not allow", text);
    rest.remove_prefix(reason->size());
    // Swapped, a zero voltage is a zero time, and a not-a-number stays one: neither counts.
    if (take(rest, english.hints[static_cast<std::size_t>(hint::swapped)]) &&
        (reason == &english.no_voltage || reason == &english.reading_not_a_number))
        fail("readings asked about as swapped that swapped count no drop either", text);
    if (in_table)
        expect(rest, english.no_row, "an impossible drop not said to have no row");
    expect(rest, "\n", "bad message on an impossible drop");
    text = rest;
    return true;
}

output_read check_output(std::string_view text)
{
    output_read read;
    for (;;) {
        expect(text, shown_labels.voltage, "expected the voltage prompt");
        while (take(text, shown_labels.voltage))
            ++read.again;
        if (text.empty())
            return read;
        expect(text, shown_labels.time, "expected the time prompt");
        while (take(text, shown_labels.time))
            ++read.again;
        if (text.empty()) {
            read.inside_drop = true;
            return read;
        }
        if (text.starts_with(shown_labels.voltage)) {  // a bad word took the voltage with it
            ++read.again;
            continue;
        }
        answer& a = read.answers.emplace_back();
        expect(text, shown_labels.electric_charge, "expected the charge");
        a.electric_charge = take_number(text, false);
        expect(text, shown_labels.number, "expected the count");
        a.number = static_cast<long long>(take_number(text, true));
        expect(text, shown_labels.electron, "expected the charge per elementary charge");
        take_number(text, false);
    }
}
