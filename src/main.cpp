#include <iostream>

#include "dialogue.hpp"
#include "platform.hpp"

int main()
{
    std::istream in(&standard_input());
    std::ostream out(&standard_output());
    const texts& labels = output_wants_utf8() ? utf8_texts : gbk_texts;
    return run_dialogue(in, out, std::cerr, labels, output_is_terminal());
}
