#pragma once

#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "charsets.hpp"
#include "messages.hpp"
#include "sinks.hpp"  // output_form

// The options that choose an output form other than the dialogue, one each; the usage and the
// message on a conflict name every one (their tests walk this list).
struct output_option {
    std::string_view name;
    output_form form;
};
inline constexpr output_option output_options[] = {
    {"--csv", output_form::table},
    {"--summary", output_form::summary},
    {"--svg", output_form::picture},
};
// Two options given together that choose a form of their own: the table and the summary make
// the class's table, a row a file.
struct joined_forms {
    output_form one, other, together;
};
inline constexpr joined_forms joined_options[] = {
    {output_form::table, output_form::summary, output_form::class_table},
};
constexpr bool one_option_a_form()
{
    std::size_t forms = 0;
    for (std::size_t i = 0; i < std::size(output_options); ++i) {
        forms += output_options[i].form != output_form::dialogue;
        for (std::size_t j = 0; j < i; ++j)
            if (output_options[j].form == output_options[i].form)
                return false;
    }
    return forms + std::size(joined_options) == output_form_count - 1;
}
static_assert(one_option_a_form(), "each output form but the dialogue has one option, or two joined");

// What the command line `oil_drop [--csv | --summary | --svg] [FILE]...` asks for. Before `--`,
// --help or -h (and, with `slash_help`, /? as on Windows) asks for the usage, --version for the
// version, the first of them that comes; --csv for the table, --summary for the experiment's
// result, --svg for a picture (output_options), only one of them or two joined (joined_options); another word that begins
// with - but is not - is an unknown option. All else is a file, in order, - standard input.
struct command {
    enum class action { read, help, version, usage_error, conflict } what = action::read;
    output_form form = output_form::dialogue;
    std::vector<std::string_view> files = {};  // none: standard input alone
    std::string_view unknown = {};        // the option of a usage error
    charset typed_in = charset::utf8;     // that the arguments were typed in
};
// `typed_in`: the locale's character set, in which a shell passes the arguments; UTF-8 on Windows.
command parse_command_line(std::span<const std::string_view> arguments, bool slash_help,
                           charset typed_in = charset::utf8);

// The character set that `argument` of `given` was typed in: in a locale of the GB family,
// GB18030; else UTF-8 where all of it is, and GB18030 otherwise, as a word of the input is read.
charset charset_of_argument(const command& given, std::string_view argument);

// Answers a command other than `read`: the usage, the version, or a usage error in the words of
// `said`, with the option shown in `shown_in`. Returns the exit status: 0, 1 when `out` could not
// be written, 2 for a usage error.
int answer_command(const command& given, std::string_view usage, charset shown_in, std::ostream& out,
                   std::ostream& err, const messages& said);
