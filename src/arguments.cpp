/*
 * Sorts the command line's words into a command, and answers the commands that read no files.
 * parse_command_line takes each word as a file, an output option or a request that ends the parse;
 * answer_command then writes the usage or version to `out`, or a complaint to `err`, and returns
 * the exit status. A rejected word passes through charset_of_argument first, because its bytes
 * must be decoded before they can be shown.
 */
#include "arguments.hpp"

#include <algorithm>
#include <bit>
#include <ostream>

#include "output.hpp"
#include "typed_word.hpp"
#include "shown_word.hpp"

namespace {

int write_out(std::ostream& out, std::ostream& err, const messages& said, std::string_view text)
{
    put(out, text);
    return finish_output(out, err, said) ? 0 : 1;
}

// The output form that the option `a` chooses, if it is one of output_options.
const output_option* output_option_named(std::string_view a)
{
    for (const output_option& option : output_options)
        if (option.name == a)
            return &option;
    return nullptr;
}

}  // namespace

command parse_command_line(std::span<const std::string_view> arguments, bool slash_help,
                           charset typed_in)
{
    command given{.typed_in = typed_in};
    bool options = true;
    unsigned forms = 0;  // a bit for each form chosen
    for (const std::string_view a : arguments) {
        const output_option* chosen = options ? output_option_named(a) : nullptr;
        // Tested before the options, so that after `--` even --help or a second `--` is a file.
        if (!options || a == "-" || (!a.starts_with('-') && !(slash_help && a == "/?"))) {
            given.files.push_back(a);
        } else if (a == "--") {
            options = false;
        } else if (chosen != nullptr) {
            // Repeating an option sets the same bit again, so --csv --csv is no conflict.
            forms |= 1U << static_cast<unsigned>(chosen->form);
            given.form = chosen->form;
        } else {
            // Returns before the conflict check below: --csv --svg --help still gives the usage.
            given.what = a == "--help" || a == "-h" || a == "/?" ? command::action::help
                         : a == "--version"                      ? command::action::version
                                                                 : command::action::usage_error;
            given.unknown = a;
            return given;
        }
    }
    for (const joined_forms& joined : joined_options)
        if (forms == ((1U << static_cast<unsigned>(joined.one)) | (1U << static_cast<unsigned>(joined.other))))
            given.form = joined.together;
    // --csv --summary sets two bits but has become class_table, so it passes. With --svg as well,
    // the three bits equal no pair, the form stays the last one given, and the command is a
    // conflict.
    if (std::popcount(forms) > 1 && given.form != output_form::class_table)
        given.what = command::action::conflict;
    return given;
}

charset charset_of_argument(const command& given, std::string_view argument)
{
    // Not judged by its bytes, since a short GBK word can be valid UTF-8 too.
    if (is_gb(given.typed_in))
        return charset::gb18030;
    if (std::all_of(argument.begin(), argument.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return charset::utf8;  // ASCII, as nearly every name is, needs no judging
    typed_word word;
    for (const char byte : argument)
        word.add(byte);
    return word.typed_in(false);
}

int answer_command(const command& given, std::string_view usage, charset shown_in, std::ostream& out,
                   std::ostream& err, const messages& said)
{
    if (given.what == command::action::help)
        return write_out(out, err, said, usage);
    if (given.what == command::action::version)
        return write_out(out, err, said, "oil_drop " OIL_DROP_VERSION "\n");
    // An option is shown as a rejected word is: it could hold a terminal's controls.
    say(err, said, given.what == command::action::conflict
                       ? said.options_conflict
                       : fill(said.unknown_option, {shown_word(given.unknown,
                                                              charset_of_argument(given, given.unknown),
                                                              shown_in)}));
    err << said.try_help << '\n' << std::flush;
    return 2;
}
