#pragma once

#include <iosfwd>

#include "texts.hpp"

// Asks for drop after drop on `in` and answers on `out` until the input ends. Bad input is
// reported on `err` and asked for again. `terminal` says that `out` is shown to the person typing.
// Returns the exit status: 0 when the input ended between drops, 1 when it ended inside one or when
// `out` could not be written.
int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, const texts& labels,
                 bool terminal);
