#include <io.h>
#include <windows.h>

#include <cerrno>

#include "platform.hpp"

// The C runtime's text mode turns CR LF into LF on input and LF into CR LF on output, and treats
// Ctrl-Z as the end of input, as Windows programs do.
long read_some(int fd, char* data, unsigned size)
{
    long got;
    while ((got = _read(fd, data, size)) < 0 && errno == EINTR) {
    }
    return got;
}

long write_some(int fd, const char* data, unsigned size)
{
    long put;
    while ((put = _write(fd, data, size)) < 0 && errno == EINTR) {
    }
    return put;
}

bool output_is_terminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

// A console speaks UTF-16 to the program, which the program turns into UTF-8.
std::string_view terminal_codeset() { return "UTF-8"; }
