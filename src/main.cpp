#include <istream>
#include <ostream>

#include "dialogue.hpp"
#include "platform.hpp"

int main()
{
    std::istream in(&standard_input());
    std::ostream out(&standard_output());
    std::ostream err(&standard_error());
    const bool terminal = output_is_terminal();
    const std::string_view codeset = terminal_codeset();
    const texts& labels = locale_wants_utf8(terminal, codeset) ? utf8_texts : gbk_texts;
    const console where{terminal, terminal && input_is_terminal(), charset_of(codeset)};
    return run_dialogue(in, out, err, labels, where);
}
