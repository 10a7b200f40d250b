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
            // The letters let through exponents, inf and nan. They would let through -nan as well,
            // hence its own test. A row with too few fields fails here too, on an empty value.
            const bool ok = !value.empty() && value != "-nan" &&
                            value.find_first_not_of(integer ? "-0123456789" : "-+.0123456789einaf") == value.npos;
            // std::stoll is reached only for a field 0 of digits and minus signs that begins with
            // a digit.
            if (!ok || (field == 0 && (value[0] == '-' || std::stoll(std::string(value)) > lines)))
                fail("a bad field in a row", fields);
            // The last field has no comma after it, and removing more than the view holds would be
            // undefined.
            fields.remove_prefix(std::min(value.size() + 1, fields.size()));
        }
        if (!fields.empty())
            fail("a row of more than six fields", text);
        text.remove_prefix(end + 1);
    }
    if (!text.empty())
        fail("rows beyond the drops answered", text);
}

// The dialogue's messages as a table's: an impossible drop has no row there, and says so.
std::string in_table(std::string_view err)
{
    static const messages english = messages_in(language::english, charset::utf8);
    const std::string impossible = english.impossible_drop.substr(0, english.impossible_drop.find("{}"));
    std::string table;
    for (std::size_t end; (end = err.find('\n')) != err.npos; err.remove_prefix(end + 1)) {
        std::string_view message = err.substr(0, end);  // after its line's number, if any
        take(message, english.program);
        if (take(message, "line "))
            message.remove_prefix(std::min(message.find(": ") + 2, message.size()));
        table.append(err.substr(0, end)).append(message.starts_with(impossible) ? english.no_row : "") += '\n';
    }
    return table;
}
