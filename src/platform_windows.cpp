#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <sys/stat.h>

#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "utf16_stream.hpp"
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

}  // namespace

// Asked once per stream: what a stream is cannot change while the program runs.
bool is_console(int fd)
{
    static const bool console[] = {has_console_mode(0), has_console_mode(1), has_console_mode(2)};
    return fd >= 0 && fd < static_cast<int>(std::size(console)) && console[fd];
}

namespace {

// A console stream, with what it carries from one call to the next, as Rust's std keeps the
// surrogate and the cut UTF-8 of its Windows Stdin: a high surrogate or a line that a read cut off,
// the start of a character that a write cut off.
struct console_stream {
    utf16_input read;
    utf8_output written;
};

console_stream& console_of(int fd)
{
    static console_stream streams[3];
    return streams[fd];
}

long console_failed()
{
    errno = EIO;
    return -1;
}

// `size` is the stream buffer's raw_size, nearly 32 KiB, far more than the units read at a time
// need. An end is given once, as a terminal gives Ctrl-D: the read after it waits for the console
// again, which the stream buffer asks for only once told to forget the end.
long read_console(HANDLE console, utf16_input& in, char* data, unsigned size)
{
    char16_t units[console_units];
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(console_units, units_for_room(size)));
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
    if (out == data)
        in = utf16_input{};
    return static_cast<long>(out - data);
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

long write_console(HANDLE console, utf8_output& cut, const char* data, unsigned size)
{
    for (unsigned taken = 0; taken < size;) {
        char16_t units[console_units];
        const utf16_piece piece = utf8_to_utf16(cut, {data + taken, size - taken}, units);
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
        return read_console(handle_of(fd), console_of(fd).read, data, size);
    long got;
    while ((got = _read(fd, data, size)) < 0 && errno == EINTR) {
    }
    return got;
}

long write_some(int fd, const char* data, unsigned size)
{
    if (is_console(fd))
        return write_console(handle_of(fd), console_of(fd).written, data, size);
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

bool is_regular_file(int fd)
{
    struct _stat64 status;
    return _fstat64(fd, &status) == 0 && (status.st_mode & _S_IFREG) != 0;
}

bool output_is_terminal() { return is_console(1); }
bool input_is_terminal() { return is_console(0); }

// Explorer gives a console program a console of its own, which closes with it; a shell shares its
// console with what it starts. The list needs room for one process, or the call fails.
bool owns_console_window()
{
    DWORD processes[1];
    return GetConsoleProcessList(processes, 1) == 1;
}

void set_locale_of_characters() {}

// The C runtime's locale is left as it starts, "C": a console takes UTF-16, and the bytes of a
// pipe or a file are the program's choice.
std::string_view locale_codeset() { return ""; }

namespace {

// GB18030 is code page 54936, where the system has it (wine has not); GBK, which it extends and
// which Chinese Windows saves as "ANSI", is 936.
UINT code_page_of(std::string_view codeset)
{
    return codeset == "GB18030" && IsValidCodePage(54936) ? 54936 : 936;
}

bool to_units(UINT code_page, std::string_view from, std::wstring& units)
{
    units.resize(from.size());  // no byte gives more than one unit, nor four more than two
    const int count = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, from.data(),
                                          static_cast<int>(from.size()), units.data(),
                                          static_cast<int>(units.size()));
    units.resize(static_cast<std::size_t>(std::max(count, 0)));
    return count > 0;
}

bool from_units(UINT code_page, const std::wstring& units, std::string& to)
{
    to.resize(4 * units.size());
    BOOL defaulted = FALSE;
    // Code pages 54936 and UTF-8 take no default character, and so do not say when they used one.
    const bool takes_default = code_page == 936;
    const int count = WideCharToMultiByte(
        code_page, takes_default ? WC_NO_BEST_FIT_CHARS : WC_ERR_INVALID_CHARS, units.data(),
        static_cast<int>(units.size()), to.data(), static_cast<int>(to.size()), nullptr,
        takes_default ? &defaulted : nullptr);
    to.resize(static_cast<std::size_t>(std::max(count, 0)));
    return count > 0 && !defaulted;
}

bool convert(UINT from_page, UINT to_page, std::string_view from, std::string& to)
{
    std::wstring units;
    to.clear();
    return from.empty() || (to_units(from_page, from, units) && from_units(to_page, units, to));
}

}  // namespace

bool gb_to_utf8(std::string_view codeset, std::string_view from, std::string& to)
{
    return convert(code_page_of(codeset), CP_UTF8, from, to);
}

bool utf8_to_gb(std::string_view codeset, std::string_view from, std::string& to)
{
    return convert(CP_UTF8, code_page_of(codeset), from, to);
}

// wine takes the user's UI language from LANG.
user_locale locale_of_messages()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    const int length = LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                                        LOCALE_NAME_MAX_LENGTH, 0);
    std::string locale;
    for (int i = 0; i + 1 < length; ++i)  // the name is ASCII, as zh-CN
        locale += static_cast<char>(name[i]);
    return {.locale = locale, .language_list = ""};
}

// The C runtime has its reasons in English only.
void set_locale_of_reasons() {}

bool slash_asks_for_help() { return true; }

bool ctrl_z_ends_typing() { return true; }

std::vector<std::string> command_line_arguments(int, char**)
{
    int count = 0;
    wchar_t** const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        utf8.push_back(utf8_of(reinterpret_cast<const char16_t*>(arguments[i])));
    }
    LocalFree(arguments);
    return utf8;
}
