#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.hpp"
#include "dialogue.hpp"
#include "platform.hpp"

int main(int argc, char** argv)
{
    std::istream in(&standard_input());
    std::ostream out(&standard_output());
    std::ostream err(&standard_error());
    const bool terminal = output_is_terminal();
    const std::string_view codeset = terminal_codeset();
    const charset typed = charset_of(codeset);
    const messages said = messages_in(user_language(typed), typed);
    const std::vector<std::string> given = command_line_arguments(argc, argv);
    if (!given.empty()) {
        const std::vector<std::string_view> arguments(given.begin(), given.end());
        return answer_arguments(arguments, slash_asks_for_help(), out, err, said, typed);
    }
    const texts& labels = locale_wants_utf8(terminal, codeset) ? utf8_texts : gbk_texts;
    const bool typed_here = input_is_terminal();
    const console where{terminal, terminal && typed_here, typed, !typed_here, &standard_input_marked(),
                        ctrl_z_ends_typing()};
    return run_dialogue(in, out, err, labels, where, said);
}
