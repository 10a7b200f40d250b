#define NOMINMAX
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>

#include "platform.hpp"

// A console is spoken to in UTF-16, so that what the user reads and types does not depend on the
// console's code page; the rest of the program sees UTF-8, as on a Linux terminal. Pipes, files
// and NUL go through the C runtime's text mode, which turns CR LF into LF on input and LF into
// CR LF on output, and treats Ctrl-Z as the end of input, as Windows programs do.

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

// Older consoles fail large reads and writes; 8 KiB at a time is safe.
constexpr unsigned console_units = 8192 / sizeof(wchar_t);

long console_failed()
{
    errno = EIO;
    return -1;
}

// What a console read leaves for the next one.
struct console_input {
    bool ended = false;
    bool line_start = true;  // Ctrl-Z ends the input only here, as in text mode
    bool cr = false;         // a CR ended the last read; the LF that makes it a line end may follow
    wchar_t high = 0;        // a high surrogate ended the last read; its low half may follow
};

char* put_utf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xc0 | c >> 6);
        *out++ = static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xe0 | c >> 12);
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3f));
        *out++ = static_cast<char>(0x80 | (c & 0x3f));
    } else {
        *out++ = static_cast<char>(0xf0 | c >> 18);
        *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3f));
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3f));
        *out++ = static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}

bool is_high(wchar_t u) { return u >= 0xd800 && u <= 0xdbff; }
bool is_low(wchar_t u) { return u >= 0xdc00 && u <= 0xdfff; }

// `size` is the stream buffer's 64 KiB, far more than the units read at a time need.
long read_console(HANDLE console, char* data, unsigned size)
{
    static console_input in;
    wchar_t units[console_units];
    // A unit gives at most three bytes; a CR or high surrogate carried over, three more.
    const DWORD wanted = std::min(console_units, (size - 3) / 3);
    char* out = data;
    while (out == data && !in.ended) {
        DWORD got = 0;
        SetLastError(0);
        if (!ReadConsoleW(console, units, wanted, &got, nullptr))
            return console_failed();
        if (got == 0) {
            // Ctrl-C or Ctrl-Break cut the read short; their handler is ending the process.
            if (GetLastError() == ERROR_OPERATION_ABORTED)
                continue;
            in.ended = true;
        }
        for (DWORD i = 0; i < got && !in.ended; ++i) {
            const wchar_t u = units[i];
            if (in.high != 0) {
                const wchar_t high = std::exchange(in.high, 0);
                in.line_start = false;
                if (is_low(u)) {
                    out = put_utf8(out, 0x10000 + ((high - 0xd800) << 10) + (u - 0xdc00));
                    continue;
                }
                out = put_utf8(out, 0xfffd);
            }
            if (std::exchange(in.cr, false) && u != L'\n') {
                *out++ = '\r';
                in.line_start = false;
            }
            if (is_high(u)) {
                in.high = u;
            } else if (u == L'\r') {
                in.cr = true;
            } else if (u == 0x1a && in.line_start) {
                in.ended = true;
            } else {
                out = put_utf8(out, is_low(u) ? 0xfffd : u);
                in.line_start = u == L'\n';
            }
        }
    }
    return out - data;
}

// The bytes of a UTF-8 character that the end of the last write cut off, per output stream.
struct cut_character {
    unsigned char bytes[3];
    unsigned count = 0;
};

// The character at the start of [p, end): its length, or 0 when `end` cuts it off. Bytes that
// are not UTF-8 become U+FFFD.
unsigned decode_utf8(const unsigned char* p, const unsigned char* end, char32_t& c)
{
    const unsigned lead = p[0];
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    const unsigned length = lead >= 0xc2 && lead <= 0xdf   ? 2
                            : lead >= 0xe0 && lead <= 0xef ? 3
                            : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                           : 0;
    c = 0xfffd;
    if (length == 0)
        return 1;
    char32_t value = lead & (0x7f >> length);
    for (unsigned i = 1; i < length; ++i) {
        if (p + i == end)
            return 0;
        if ((p[i] & 0xc0) != 0x80)
            return i;
        value = value << 6 | (p[i] & 0x3f);
    }
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value >= least[length] && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff))
        c = value;
    return length;
}

bool write_units(HANDLE console, const wchar_t* units, DWORD count)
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
    static cut_character cut[3];
    cut_character& tail = cut[fd];
    for (unsigned taken = 0; taken < size;) {
        // A byte gives at most two units (LF gives CR LF), so half as many bytes fill one write.
        unsigned char bytes[console_units / 2];
        const unsigned added = std::min<unsigned>(size - taken, std::size(bytes) - tail.count);
        const unsigned char* const end = std::copy_n(
            reinterpret_cast<const unsigned char*>(data) + taken, added,
            std::copy_n(tail.bytes, tail.count, bytes));
        taken += added;
        wchar_t units[console_units];
        DWORD count = 0;
        const unsigned char* p = bytes;
        while (p < end) {
            char32_t c = 0;
            const unsigned length = decode_utf8(p, end, c);
            if (length == 0)
                break;
            p += length;
            if (c == '\n')
                units[count++] = L'\r';
            if (c >= 0x10000) {
                units[count++] = static_cast<wchar_t>(0xd800 + ((c - 0x10000) >> 10));
                units[count++] = static_cast<wchar_t>(0xdc00 + (c & 0x3ff));
            } else {
                units[count++] = static_cast<wchar_t>(c);
            }
        }
        tail.count = static_cast<unsigned>(std::copy(p, end, tail.bytes) - tail.bytes);
        if (!write_units(console, units, count))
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
