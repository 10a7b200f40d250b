#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "console_text.hpp"
#include "platform.hpp"

// A console is spoken to in UTF-16, so that what the user reads and types does not depend on the
// console's code page; the rest of the program sees UTF-8, as on a Linux terminal. Output to
// pipes, files and NUL goes through the C runtime's text mode, which turns LF into CR LF. Input
// from them is read as bytes: the dialogue takes CR LF as a line end anyway, and the input's
// decoder ends it at a Ctrl-Z, as Windows programs do, but not at a 1A byte inside UTF-16.

namespace {

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool has_console_mode(int fd)
{
    DWORD mode = 0;
    return GetConsoleMode(handle_of(fd), &mode) != 0;
}

// Asked once per stream: what a stream is cannot change while the program runs.
bool is_console(int fd)
{
    static const bool console[] = {has_console_mode(0), has_console_mode(1), has_console_mode(2)};
    return fd >= 0 && fd < static_cast<int>(std::size(console)) && console[fd];
}

long console_failed()
{
    errno = EIO;
    return -1;
}

// `size` is the stream buffer's 64 KiB, far more than the units read at a time need.
long read_console(HANDLE console, char* data, unsigned size)
{
    static utf16_input in;
    char16_t units[console_units];
    const DWORD wanted = std::min<DWORD>(console_units, (size - utf8_room(0)) / 3);
    char* out = data;
    while (out == data && !in.ended) {
        DWORD got = 0;
        SetLastError(0);
        if (!ReadConsoleW(console, units, wanted, &got, nullptr))
            return console_failed();
        if (got > 0)
            out = utf16_to_utf8(in, {units, got}, out);
        else if (GetLastError() != ERROR_OPERATION_ABORTED)
            out = end_utf16(in, out);
        // Otherwise Ctrl-C or Ctrl-Break cut the read short; their handler is ending the process.
    }
    return out - data;
}

bool write_units(HANDLE console, const char16_t* units, DWORD count)
{
    while (count > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(console, units, count, &written, nullptr) || written == 0)
            return false;
        units += written;
        count -= written;
    }
    return true;
}

long write_console(HANDLE console, int fd, const char* data, unsigned size)
{
    static utf8_output cut[3];
    for (unsigned taken = 0; taken < size;) {
        char16_t units[console_units];
        const utf16_piece piece = utf8_to_utf16(cut[fd], {data + taken, size - taken}, units);
        taken += static_cast<unsigned>(piece.taken);
        if (!write_units(console, units, static_cast<DWORD>(piece.count)))
            return console_failed();
    }
    return size;
}

}  // namespace

long read_some(int fd, char* data, unsigned size)
{
    if (is_console(fd))
        return read_console(handle_of(fd), data, size);
    long got;
    while ((got = _read(fd, data, size)) < 0 && errno == EINTR) {
    }
    return got;
}

long write_some(int fd, const char* data, unsigned size)
{
    if (is_console(fd))
        return write_console(handle_of(fd), fd, data, size);
    long put;
    while ((put = _write(fd, data, size)) < 0 && errno == EINTR) {
    }
    return put;
}

bool prepare_input(int fd)
{
    if (is_console(fd))
        return false;
    _setmode(fd, _O_BINARY);
    return true;
}

// A console echoes what is typed only while a read waits for it, so typing ahead shows nothing
// early; a pipe's bytes are echoed nowhere. Either way nothing needs telling.
bool input_pending(int) { return false; }

bool output_is_terminal() { return is_console(1); }
bool input_is_terminal() { return is_console(0); }

// A console speaks UTF-16 to the program, which turns it into UTF-8.
std::string_view terminal_codeset() { return "UTF-8"; }

// wine takes the user's UI language from LANG.
language user_language(charset set)
{
    const bool chinese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE;
    return readable(chinese ? language::chinese : language::english, set);
}

bool slash_asks_for_help() { return true; }

bool ctrl_z_ends_typing() { return true; }

std::vector<std::string> command_line_arguments(int, char**)
{
    int count = 0;
    wchar_t** const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        const std::u16string_view units(reinterpret_cast<const char16_t*>(arguments[i]));
        std::string text(utf8_room(units.size()), '\0');
        utf16_input whole{.ctrl_z_ends = false};
        char* end = utf16_to_utf8(whole, units, text.data());
        end = end_utf16(whole, end);
        text.resize(static_cast<std::size_t>(end - text.data()));
        utf8.push_back(std::move(text));
    }
    LocalFree(arguments);
    return utf8;
}
