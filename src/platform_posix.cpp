/*
 * Gives the program its files, terminals, locale and character sets through POSIX calls and iconv.
 * Reads and writes share one retry rule, which turns an interrupted or non-blocking descriptor
 * into one that simply waits. The three codeset functions ask the C library for the codeset of the
 * current locale, so set_locale_of_characters must run before them. Converters between character
 * sets are opened on first use and shared by later conversions, each of which resets the converter
 * first.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <iconv.h>
#include <langinfo.h>
#include <string>

#include "platform.hpp"

namespace {

// Positive when `fd` is ready or has hung up, 0 when the time ran out, -1 on an error. A time of
// -1 waits without limit, and 0 only looks.
int poll_one(int fd, short events, int milliseconds)
{
    pollfd watched{fd, events, 0};
    return poll(&watched, 1, milliseconds);
}

// A descriptor that a parent left non-blocking says EAGAIN where it would wait: wait for it.
bool retry(int fd, short events)
{
    // Must run straight after the failed call, while errno is still its own. A signal during the
    // wait also counts as a retry: the call is made again and, if it still would block, leads back
    // here.
    return errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) &&
                              (poll_one(fd, events, -1) >= 0 || errno == EINTR));
}

}  // namespace

long read_some(int fd, char* data, unsigned size)
{
    long got;
    while ((got = read(fd, data, size)) < 0 && retry(fd, POLLIN)) {
    }
    return got;
}

long write_some(int fd, const char* data, unsigned size)
{
    long put;
    // May return less than `size`, as write does; sending the rest is left to the caller.
    while ((put = write(fd, data, size)) < 0 && retry(fd, POLLOUT)) {
    }
    return put;
}

// A file copied from Windows may end in the Ctrl-Z of an old editor, as a file or a pipe; a
// terminal's Ctrl-Z stops the program, and a 1A byte typed there stays a word.
bool prepare_input(int fd) { return isatty(fd) == 0; }

bool input_pending(int fd) { return poll_one(fd, POLLIN, 0) > 0; }

bool is_regular_file(int fd)
{
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

file_identity identity_of(int fd)
{
    struct stat status;
    // Two unknown identities compare equal, so `known` must be looked at before a comparison means
    // anything.
    if (fstat(fd, &status) != 0)
        return {};
    return {.known = true, .volume = status.st_dev, .index = status.st_ino};
}

bool output_is_terminal() { return isatty(1) == 1; }
bool input_is_terminal() { return isatty(0) == 1; }

bool owns_console_window() { return false; }

void set_locale_of_characters() { std::setlocale(LC_CTYPE, ""); }

bool is_console(int) { return false; }

// The view points into the C library's own storage, which a later setlocale or nl_langinfo may
// change.
std::string_view locale_codeset() { return nl_langinfo(CODESET); }

namespace {

const iconv_t no_converter = reinterpret_cast<iconv_t>(-1);

// glibc's converter from `from` to `to`, opened once and kept until the program ends;
// no_converter where it has none.
iconv_t converter(std::string_view from, std::string_view to)
{
    struct opened {
        std::string from, to;
        iconv_t converter;
    };
    static struct kept {
        std::vector<opened> converters;
        ~kept()
        {
            for (const opened& o : converters)
                if (o.converter != no_converter)
                    iconv_close(o.converter);
        }
    } kept;
    for (const opened& o : kept.converters)
        if (o.from == from && o.to == to)
            return o.converter;
    const std::string from_name(from), to_name(to);
    // A failed opening is kept as well, so a missing converter is asked for only once. iconv_open
    // takes the target first.
    kept.converters.push_back({from_name, to_name, iconv_open(to_name.c_str(), from_name.c_str())});
    return kept.converters.back().converter;
}

bool convert(iconv_t converter, std::string_view from, std::string& to)
{
    if (converter == no_converter)
        return false;
    // The converter is shared, and an earlier text that failed midway may have left it in some
    // other state.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // from the initial state
    // The worst case is a character of 2 bytes in UTF-8 that takes 4 in GB18030: three of them are
    // 6 bytes, need 12 and get 20.
    to.resize(2 * from.size() + 8);  // a GB character takes 2 or 4 bytes, and at most 4 in UTF-8
    char* in = const_cast<char*>(from.data());
    std::size_t in_left = from.size();
    char* out = to.data();
    std::size_t out_left = to.size();
    // The second call writes out whatever the converter still holds. After a failure `to` has
    // leftover bytes and must not be used.
    if (iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) ||
        iconv(converter, nullptr, nullptr, &out, &out_left) == static_cast<std::size_t>(-1))
        return false;
    to.resize(to.size() - out_left);
    return true;
}

}  // namespace

bool gb_to_utf8(std::string_view codeset, std::string_view from, std::string& to)
{
    return convert(converter(codeset, "UTF-8"), from, to);
}

bool utf8_to_gb(std::string_view codeset, std::string_view from, std::string& to)
{
    return convert(converter("UTF-8", codeset), from, to);
}

namespace {

std::string_view variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

user_locale locale_of_messages()
{
    // A variable set to nothing counts as unset, so an empty LC_ALL lets LC_MESSAGES decide.
    std::string_view locale = variable("LC_ALL");
    if (locale.empty())
        locale = variable("LC_MESSAGES");
    if (locale.empty())
        locale = variable("LANG");
    return {.locale = std::string(locale), .language_list = std::string(variable("LANGUAGE"))};
}

void set_locale_of_reasons() { std::setlocale(LC_MESSAGES, ""); }

bool slash_asks_for_help() { return false; }

bool ctrl_z_ends_typing() { return false; }

std::vector<std::string> command_line_arguments(int argc, char** argv)
{
    // With an `argc` of 0 both ends are `argv` and the list is empty.
    return {argv + std::min(argc, 1), argv + argc};
}

opened_file open_to_read(std::string_view name)
{
    const std::string path(name);
    int fd;
    while ((fd = open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR) {
    }
    struct stat status;
    // POSIX opens a folder for reading without complaint, so `fd` may be open with `folder` true,
    // and the caller still has to close it. After a failed open fstat is skipped, which keeps
    // open's errno.
    return {fd, fd >= 0 && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)};
}

void close_file(int fd) { close(fd); }

std::vector<std::string> files_matching(std::string_view pattern) { return {std::string(pattern)}; }

// Digits are compared as characters, so run10.csv comes before run9.csv.
bool file_name_before(std::string_view a, std::string_view b) { return a < b; }

std::string text_file_codeset() { return nl_langinfo(CODESET); }

std::string_view argument_codeset() { return nl_langinfo(CODESET); }
