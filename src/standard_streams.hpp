#pragma once

#include <streambuf>

#include "input_text.hpp"

// The standard streams, buffered by us rather than the C library, so that output goes out exactly
// when the dialogue flushes it. An end of input stays ended. After a failed read or write,
// pubsync() returns -1 and sets errno to the system's reason, as the dialogue expects.
std::streambuf& standard_input();
std::streambuf& standard_output();
std::streambuf& standard_error();

// What standard input's decoder has found its text to be.
const input_text& standard_input_text();
