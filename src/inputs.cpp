#include "inputs.hpp"

#include <cerrno>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "hints.hpp"  // typed_word
#include "platform.hpp"
#include "results.hpp"
#include "shown_word.hpp"
#include "standard_streams.hpp"

namespace {

// A file's name, as typed, shown whole and safely where `shown_in` is read.
std::string shown_file(std::string_view name, charset shown_in)
{
    typed_word word;
    for (const char byte : name)
        word.add(byte);
    return shown_name(name, word.typed_in(false), shown_in);
}

// One file read by itself, as if it were given alone; its exit status.
int read_file(std::string_view name, const answering& with, dialogue_setting where)
{
    const std::string shown = shown_file(name, where.shown_in);
    const std::string cell = where.form == answer_as::table
                                 ? table_cell(shown_file(name, charset_of(text_file_codeset())))
                                 : std::string();
    where.file_name = shown;
    where.file_cell = cell;
    where.header = false;
    if (name == "-")
        return run_dialogue(with.in, with.out, with.err, with.texts, where, with.said);
    const int fd = open_file(name);
    if (fd < 0) {
        with.out.flush();  // keeps the order when both streams go to one place
        say(with.err, with.said, shown + fill(with.said.reason, std::strerror(errno)));
        return 1;
    }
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
        const std::vector<std::string> files = matching_files(pattern);
        if (files.empty()) {
            errno = ENOENT;
            say(with.err, with.said, shown_file(pattern, where.shown_in) + fill(with.said.reason, std::strerror(errno)));
            status = 1;
        }
        for (const std::string& file : files) {
            status |= read_file(file, with, where);
            if (!with.out)
                return 1;  // said already; nothing more can be answered
        }
    }
    return status;
}
