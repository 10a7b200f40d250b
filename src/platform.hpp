#pragma once

#include <streambuf>

// All that the program takes from the operating system.

// Unbuffered by the C library: the dialogue decides when output goes out.
std::streambuf& standard_input();
std::streambuf& standard_output();

// Whether standard output is shown to a person: a terminal, or on Windows a console.
bool output_is_terminal();

// Whether that terminal expects the texts in UTF-8 rather than GBK.
bool output_wants_utf8();
