#include "inputs.hpp"

#include <cerrno>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform.hpp"
#include "results.hpp"
#include "shown_word.hpp"
#include "standard_streams.hpp"

namespace {

// Says that the input `shown` cannot be read, for the system's reason `error`, after what was
// written before it; false if the output has failed, which is said too.
bool say_unreadable(std::string_view shown, int error, const answering& with)
{
    const bool written = static_cast<bool>(with.out.flush());  // keeps the order on one screen
    say(with.err, with.said, std::string(shown) + fill(with.said.reason, std::strerror(error)));
    if (!written)
        say_write_error(with.out, with.err, with.said);
    return written;
}

// One input read by itself, as if it were given alone: standard input for `standard`, else the
// file `name`. Its exit status.
int read_one(const command& given, std::string_view name, bool standard, const answering& with,
             dialogue_setting where)
{
    const charset typed = charset_of_argument(given, name);
    const std::string shown = shown_name(name, typed, with.shown_in);
    const std::string cell = where.form == answer_as::table
                                 ? table_cell(shown_name(name, typed, charset_of(text_file_codeset())))
                                 : std::string();
    where.file_name = shown;
    where.file_cell = cell;
    where.header = false;
    if (standard)
        return run_dialogue(with.in, with.out, with.err, with.texts, where, with.said);
    const int fd = open_file(name);
    if (fd < 0)
        return say_unreadable(shown, errno, with), 1;
    // Its buffer, 96 KiB, lives while it is read, one file at a time.
    const auto buffer = std::make_unique<descriptor_buffer>(fd, prepare_input(fd));
    std::istream in(buffer.get());
    where.in = input_from::file;
    where.input = &buffer->text();
    const int status = run_dialogue(in, with.out, with.err, with.texts, where, with.said);
    close_file(fd);
    return status;
}

}  // namespace

int read_inputs(const command& given, const answering& with, const dialogue_setting& where)
{
    if (given.files.empty() || (given.files.size() == 1 && given.files[0] == "-"))
        return run_dialogue(with.in, with.out, with.err, with.texts, where, with.said);
    if (where.form == answer_as::table)
        put(with.out, table_header(true));
    int status = 0;
    for (const std::string_view pattern : given.files) {
        // Only - as given is standard input: a file that a wildcard finds is a file, whatever its name.
        if (pattern == "-") {
            status |= read_one(given, pattern, true, with, where);
            continue;
        }
        const std::vector<std::string> files = matching_files(pattern);
        if (files.empty()) {
            const std::string shown = shown_name(pattern, charset_of_argument(given, pattern), with.shown_in);
            if (!say_unreadable(shown, ENOENT, with))
                return 1;
            status = 1;
        }
        for (const std::string& file : files) {
            status |= read_one(given, file, false, with, where);
            if (!with.out)
                return 1;  // said already; nothing more can be answered
        }
    }
    if (with.out.flush())
        return status;
    say_write_error(with.out, with.err, with.said);
    return 1;
}

void wait_for_enter(std::streambuf& typed, std::ostream& out, std::string_view prompt)
{
    if (!(out << prompt).flush())
        return;
    // The dialogue takes CR as a line end too.
    using traits = std::streambuf::traits_type;
    for (auto c = typed.sbumpc(); !traits::eq_int_type(c, traits::eof()) && c != '\n' && c != '\r';
         c = typed.sbumpc()) {
    }
}
