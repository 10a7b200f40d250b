#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <langinfo.h>

#include "platform.hpp"

namespace {

int poll_one(int fd, short events, int milliseconds)
{
    pollfd watched{fd, events, 0};
    return poll(&watched, 1, milliseconds);
}

// A descriptor that a parent left non-blocking says EAGAIN where it would wait: wait for it.
bool retry(int fd, short events)
{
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
    while ((put = write(fd, data, size)) < 0 && retry(fd, POLLOUT)) {
    }
    return put;
}

bool prepare_input(int) { return false; }

bool input_pending(int fd) { return poll_one(fd, POLLIN, 0) > 0; }

bool output_is_terminal() { return isatty(1) == 1; }
bool input_is_terminal() { return isatty(0) == 1; }

std::string_view terminal_codeset()
{
    std::setlocale(LC_CTYPE, "");
    return nl_langinfo(CODESET);
}

namespace {

std::string_view variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

language user_language(charset set)
{
    std::string_view locale = variable("LC_ALL");
    if (locale.empty())
        locale = variable("LC_MESSAGES");
    if (locale.empty())
        locale = variable("LANG");
    const language lang = readable(language_of(variable("LANGUAGE"), locale), set);
    if (lang != language::english)
        std::setlocale(LC_MESSAGES, "");
    return lang;
}

bool slash_asks_for_help() { return false; }

bool ctrl_z_ends_typing() { return false; }

std::vector<std::string> command_line_arguments(int argc, char** argv)
{
    return {argv + std::min(argc, 1), argv + argc};
}
