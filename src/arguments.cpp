#include "arguments.hpp"

#include <algorithm>
#include <ostream>

#include "hints.hpp"  // typed_word
#include "shown_word.hpp"

namespace {

int write_out(std::ostream& out, std::ostream& err, const messages& said, std::string_view text)
{
    if (out << text && out.flush())
        return 0;
    say_write_error(out, err, said);
    return 1;
}

}  // namespace

bool asks_for_table(std::span<const std::string_view> arguments)
{
    return arguments.size() == 1 && arguments.front() == "--csv";
}

int answer_arguments(const command_line& given, std::ostream& out, std::ostream& err,
                     const messages& said)
{
    const std::span<const std::string_view> arguments = given.arguments;
    const auto is_help = [&](std::string_view a) { return a == "--help" || (given.slash_help && a == "/?"); };
    // The first argument that the program does not know; else, beside --csv, which wants to be
    // alone, the first other.
    const bool table = std::find(arguments.begin(), arguments.end(), "--csv") != arguments.end();
    auto unexpected = std::find_if(arguments.begin(), arguments.end(), [&](std::string_view a) {
        return !is_help(a) && a != "--version" && a != "--csv";
    });
    if (unexpected == arguments.end() && table) {
        unexpected = std::find_if(arguments.begin(), arguments.end(),
                                  [](std::string_view a) { return a != "--csv"; });
        if (unexpected == arguments.end())  // --csv more than once
            unexpected = arguments.begin() + (arguments.size() > 1 ? 1 : 0);
    }
    if (unexpected != arguments.end()) {
        // The argument is shown as a rejected word is: it could hold a terminal's controls.
        typed_word word;
        for (const char byte : *unexpected)
            word.add(byte);
        const charset typed = word.typed_in(false);
        say(err, said, fill(said.unexpected_argument, shown_word(word.kept(), typed, given.shown_in)));
        err << said.try_help << '\n' << std::flush;
        return 2;
    }
    if (is_help(arguments.front()))
        return write_out(out, err, said, given.usage);
    return write_out(out, err, said, "oil_drop " OIL_DROP_VERSION "\n");
}
