#include "dialogue_grammar.hpp"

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

// A number as the default stream format writes it, then a line end.
void take_number(std::string_view& text, bool integer)
{
    const std::string_view start = text;
    take(text, "-");
    if (integer ? !take_digits(text)
                : !(take(text, "inf") || take(text, "nan") ||
                    (take_digits(text) && (!take(text, ".") || take_digits(text)) &&
                     (!(take(text, "e+") || take(text, "e-")) || take_digits(text)))))
        fail("not a number", start);
    if (!take(text, "\n"))
        fail("number not ended by a line end", start);
}

}  // namespace

std::pair<std::size_t, bool> check_output(std::string_view text)
{
    std::size_t again = 0;
    for (;;) {
        expect(text, shown_labels.voltage, "expected the voltage prompt");
        while (take(text, shown_labels.voltage))
            ++again;
        if (text.empty())
            return {again, false};
        expect(text, shown_labels.time, "expected the time prompt");
        while (take(text, shown_labels.time))
            ++again;
        if (text.empty())
            return {again, true};
        if (text.starts_with(shown_labels.voltage)) {  // a bad word took the voltage with it
            ++again;
            continue;
        }
        expect(text, shown_labels.electric_charge, "expected the charge");
        take_number(text, false);
        expect(text, shown_labels.number, "expected the count");
        take_number(text, true);
        expect(text, shown_labels.electron, "expected the charge per elementary charge");
        take_number(text, false);
    }
}
