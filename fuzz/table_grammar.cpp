#include <algorithm>
#include <string>
#include <string_view>

#include "dialogue_grammar.hpp"

// A table: its header, then `rows` rows of a line number within the input, two readings, a
// charge, a count and a charge per elementary charge, as the shortest text or %g writes them.
void check_table(std::string_view text, std::size_t rows, long long lines)
{
    if (!text.starts_with("line,voltage,time,electric_charge,number,electron\n"))
        fail("no table header", text);
    text.remove_prefix(text.find('\n') + 1);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t end = text.find('\n');
        if (end == text.npos)
            fail("a row missing", text);
        std::string_view fields = text.substr(0, end);
        for (int field = 0; field < 6; ++field) {
            const std::string_view value = fields.substr(0, fields.find(','));
            const bool integer = field == 0 || field == 4;
            const bool ok = !value.empty() && value != "-nan" &&
                            value.find_first_not_of(integer ? "-0123456789" : "-+.0123456789einaf") == value.npos;
            if (!ok || (field == 0 && (value[0] == '-' || std::stoll(std::string(value)) > lines)))
                fail("a bad field in a row", fields);
            fields.remove_prefix(std::min(value.size() + 1, fields.size()));
        }
        if (!fields.empty())
            fail("a row of more than six fields", text);
        text.remove_prefix(end + 1);
    }
    if (!text.empty())
        fail("rows beyond the drops answered", text);
}
