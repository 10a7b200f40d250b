/*
 * Settles which character set a destination gets, how a name is opened, whether an input is also
 * an output, and which files a pattern stands for. The identities that output_file takes are those
 * is_output_file compares an input with.
 */
#include <algorithm>
#include <cerrno>

#include "platform.hpp"

// The decisions that the platforms' facts leave to the program, taken once for both.

std::string_view destination_codeset(int fd)
{
    if (is_console(fd))
        return "UTF-8";
    const std::string_view locale = locale_codeset();
    return locale.empty() ? "CP936" : locale;
}

int open_file(std::string_view name)
{
    const opened_file opened = open_to_read(name);
    if (!opened.folder)
        return opened.fd;
    if (opened.fd >= 0)
        close_file(opened.fd);
    // Set after close_file, which could change errno itself.
    errno = EISDIR;
    return -1;
}

output_files output_file()
{
    // Standard output's and standard error's, where each is a file.
    const auto of = [](int fd) { return is_regular_file(fd) ? identity_of(fd) : file_identity(); };
    return {of(1), of(2)};
}

bool is_output_file(int fd, const output_files& outputs)
{
    const file_identity input = identity_of(fd);
    // An output whose identity is not known matches no input.
    return std::any_of(outputs.begin(), outputs.end(),
                       [&](const file_identity& output) { return output.known && input == output; });
}

std::vector<std::string> matching_files(std::string_view pattern)
{
    // Returned without a search, whether or not such a file exists.
    if (pattern.find_first_of("*?") == pattern.npos)
        return {std::string(pattern)};
    std::vector<std::string> files = files_matching(pattern);
    std::sort(files.begin(), files.end(), file_name_before);
    return files;
}
