#include "inputs.hpp"

#include <cerrno>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "output.hpp"
#include "platform.hpp"
#include "shown_word.hpp"
#include "standard_streams.hpp"

namespace {

// Says that the input `shown` cannot be read, for `reason`, after what was written before it.
void say_unreadable(std::string_view shown, std::string_view reason, const answering& with)
{
    with.out.flush();  // keeps the order on one screen
    say(with.err, with.said, std::string(shown) + fill(with.said.reason, {reason}));
}

// An input that cannot be read, for `reason`: said, and handed to the sink as one of no drop and
// that message, so that a class's overview has it too. Its exit status.
int unreadable(const input_name& name, std::string_view reason, const answering& with, output_sink& sink,
               long long& read)
{
    std::visit([&](auto& to) { to.begin_input(name); }, sink);
    say_unreadable(name.shown, reason, with);
    ++read;
    std::visit([&](auto& to) { to.input_read(name, {.status = 1, .drops = 0, .messages = 1}); }, sink);
    return 1;
}

// What a class's files are read through, one at a time: made for the first, 96 KiB.
struct file_stream {
    std::unique_ptr<descriptor_buffer> buffer;
    std::istream in{nullptr};
    output_files output = output_file();  // found once: no file read may be one of them

    descriptor_buffer& open(int fd)
    {
        if (buffer == nullptr)
            buffer = std::make_unique<descriptor_buffer>(fd, prepare_input(fd));
        else
            buffer->reopen(fd, prepare_input(fd));
        in.rdbuf(buffer.get());  // and the stream's state cleared
        return *buffer;
    }
};

// One input read by itself, as if it were given alone: standard input for `standard`, else the
// file `name`, through `stream`; the inputs read are counted in `read`. Its exit status.
int read_one(const input_name& name, bool standard, const answering& with, reading_setting where,
             output_sink& sink, file_stream& stream, long long& read)
{
    where.file_name = name.alone ? std::string_view() : name.shown;
    const auto begin = [&] { std::visit([&](auto& to) { to.begin_input(name); }, sink); };
    input_report report;
    if (standard) {
        if (is_output_file(0, stream.output))  // as `< f.txt 2>> f.txt`: each message read back, for ever
            return say_unreadable(name.shown, with.said.input_is_output, with), 1;
        begin();
        report = read_drops(with.in, with.out, with.err, where, with.said, sink);
    } else {
        const int fd = open_file(name.given);
        if (fd < 0)
            return unreadable(name, std::strerror(errno), with, sink, read);
        if (is_output_file(fd, stream.output))  // its own output, never read back, nor one of the class
            return close_file(fd), say_unreadable(name.shown, with.said.input_is_output, with), 1;
        begin();
        const descriptor_buffer& buffer = stream.open(fd);
        where.in = input_from::file;
        where.input = &buffer.text();
        report = read_drops(stream.in, with.out, with.err, where, with.said, sink);
        close_file(fd);
        // A student's empty file is named: it holds no drop, and nothing else was said of it.
        if (report.drops == 0 && report.messages == 0 && with.out.flush()) {
            say(with.err, with.said, fill(with.said.no_drop_in_file, {name.shown}));
            ++report.messages;
            report.status = 1;
        }
    }
    ++read;
    std::visit([&](auto& to) { to.input_read(name, report); }, sink);
    return report.status;
}

// The input `given` names, as messages show it.
input_name named(const command& given, std::string_view file, const answering& with, std::string& shown)
{
    const charset typed = charset_of_argument(given, file);
    shown = shown_name(file, typed, with.shown_in);
    return {.given = file, .typed_in = typed, .shown = shown, .alone = false};
}

// Each file that `given` names, in order; the exit status.
int read_files(const command& given, const answering& with, const reading_setting& where,
               output_sink& sink, long long& read)
{
    int status = 0;
    std::string shown;
    file_stream stream;
    for (const std::string_view pattern : given.files) {
        // Only - as given is standard input: a file that a wildcard finds is a file, whatever its name.
        if (pattern == "-") {
            status |= read_one(named(given, pattern, with, shown), true, with, where, sink, stream, read);
            if (!with.out)
                return 1;  // said at the end
            continue;
        }
        const std::vector<std::string> files = matching_files(pattern);
        if (files.empty()) {
            status = unreadable(named(given, pattern, with, shown), std::strerror(ENOENT), with, sink, read);
            if (!with.out)
                return 1;
        }
        for (const std::string& file : files) {
            status |= read_one(named(given, file, with, shown), false, with, where, sink, stream, read);
            if (!with.out)
                return 1;  // nothing more can be answered
        }
    }
    return status;
}

}  // namespace

int read_inputs(const command& given, const answering& with, const reading_setting& where,
                output_sink& sink)
{
    const bool alone = given.files.empty() || (given.files.size() == 1 && given.files[0] == "-");
    bool begun = false;
    std::visit([&](auto& to) { begun = to.begin(!alone, with.err); }, sink);
    if (!begun)
        return 2;
    long long read = 0;
    file_stream none;
    int status = alone ? read_one({.given = "-", .typed_in = charset::utf8, .shown = "-", .alone = true}, true,
                                  with, where, sink, none, read)
                       : read_files(given, with, where, sink, read);
    std::visit([&](auto& to) { to.all_read(read); }, sink);
    return finish_output(with.out, with.err, with.said) ? status : 1;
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
