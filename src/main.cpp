#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.hpp"
#include "dialogue.hpp"
#include "inputs.hpp"
#include "platform.hpp"
#include "standard_streams.hpp"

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
    const language lang = readable(language_of(user.language_list, user.locale), err_set);
    const messages said = messages_in(lang, err_set, ctrl_z_ends_typing());
    // The C library's reasons in the messages' language, English where they fell back to it.
    if (said.in != language::english)
        set_locale_of_reasons();
    const std::vector<std::string> typed = command_line_arguments(argc, argv);
    const std::vector<std::string_view> arguments(typed.begin(), typed.end());
    const command given =
        parse_command_line(arguments, slash_asks_for_help(), charset_of(argument_codeset()));
    if (given.what != command::action::read) {
        const std::string usage = messages_in(readable(lang, out_set), out_set).usage;
        return answer_command(given, usage, err_set, out, err, said);
    }
    const dialogue_setting where{
        .out = terminal ? output_to::terminal : output_to::file,
        .in = input_is_terminal() ? input_from::terminal : input_from::file,
        .shown_in = err_set,
        .form = given.table ? answer_as::table : given.picture ? answer_as::picture : answer_as::dialogue,
        .input = &standard_input_text(),
    };
    // The picture is UTF-8, whatever the streams can show.
    return read_inputs(given,
                       {.in = in, .out = out, .err = err, .texts = labels_for(out_set, terminal),
                        .said = said, .shown_in = err_set, .written_in = out_set,
                        .summary = given.summary, .picture_in = lang},
                       where);
}
