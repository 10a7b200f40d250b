#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.hpp"
#include "inputs.hpp"
#include "platform.hpp"
#include "standard_streams.hpp"

namespace {

// A console window that the program has to itself, as Explorer opens one, closes as the program
// ends: it waits for Enter first, so that what it wrote can be read. Only where the person sees
// the output and types the input.
void keep_window_open(std::istream& in, std::ostream& out, language lang, charset out_set)
{
    if (!input_is_terminal() || !output_is_terminal() || !owns_console_window())
        return;
    forget_standard_input_end();  // Ctrl-Z ended the readings, not the window
    wait_for_enter(*in.rdbuf(), out, messages_in(readable(lang, out_set), out_set).close_window);
}

}  // namespace

int main(int argc, char** argv)
{
    std::istream in(&standard_input());
    std::ostream out(&standard_output());
    std::ostream err(&standard_error());
    const bool terminal = output_is_terminal();
    // Each stream in the character set of the place where it is read.
    set_locale_of_characters();
    const charset out_set = charset_of(destination_codeset(1));
    const charset err_set = charset_of(destination_codeset(2));
    const user_locale user = locale_of_messages();
    const language wanted = language_of(user.language_list, user.locale);
    const language lang = readable(wanted, err_set);
    const messages said = messages_in(lang, err_set, ctrl_z_ends_typing());
    // The C library's reasons in the messages' language, English where they fell back to it.
    if (said.in != language::english)
        set_locale_of_reasons();
    const std::vector<std::string> typed = command_line_arguments(argc, argv);
    const std::vector<std::string_view> arguments(typed.begin(), typed.end());
    const command given =
        parse_command_line(arguments, slash_asks_for_help(), charset_of(argument_codeset()));
    int status;
    if (given.what != command::action::read) {
        const std::string usage = messages_in(readable(lang, out_set), out_set).usage;
        status = answer_command(given, usage, err_set, out, err, said);
    } else {
        const reading_setting where{
            .out = terminal ? output_to::terminal : output_to::file,
            .in = input_is_terminal() ? input_from::terminal : input_from::file,
            .shown_in = err_set,
            .input = &standard_input_text(),
        };
        // A person at a terminal gets the experiment's result after the dialogue anyway, and
        // the dialogue before the summary asked for while typing the readings, which its prompts
        // ask for. The picture is UTF-8, whatever the streams can show: it is in the language
        // asked for.
        const output_form form =
            given.form == output_form::dialogue && terminal ? output_form::summary : given.form;
        const dialogue_shown shown = !terminal                              ? dialogue_shown::never
                                     : given.form == output_form::dialogue ? dialogue_shown::always
                                     : input_is_terminal()                  ? dialogue_shown::typed
                                                                            : dialogue_shown::never;
        output_sink sink = make_sink(form, {.out = out, .texts = labels_for(out_set, terminal), .said = said,
                                            .terminal = terminal, .written_in = out_set, .picture_in = wanted,
                                            .dialogue = shown});
        status = read_inputs(given, {.in = in, .out = out, .err = err, .said = said, .shown_in = err_set},
                             where, sink);
    }
    // Also after a usage error or --help: a shortcut or a file dropped on the program gives
    // arguments in a window of its own too.
    keep_window_open(in, out, lang, out_set);
    return status;
}
