#include "inputs.hpp"

#include <cerrno>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "picture.hpp"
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
    say(with.err, with.said, std::string(shown) + fill(with.said.reason, {std::strerror(error)}));
    if (!written)
        say_write_error(with.out, with.err, with.said);
    return written;
}

// Flushes what was written; false if that failed, which is said.
bool flushed(const answering& with)
{
    if (with.out.flush())
        return true;
    say_write_error(with.out, with.err, with.said);
    return false;
}

// Writes `text` after the dialogue's end; false if the output has failed, which is said once.
bool write_after(const answering& with, std::string_view text)
{
    if (!with.out)
        return false;  // said as it failed
    put(with.out, text);
    return flushed(with);
}

// The summary of `tally`, after the line `heading` unless that is empty.
bool write_summary(const answering& with, const std::string& heading, const drop_tally& tally)
{
    return write_after(with, heading + summary_text(with.texts.summary, summarize(tally)));
}

// One input read by itself, as if it were given alone: standard input for `standard`, else the
// file `name`; its drops are added to `total`, the files read counted in `read`. Its exit status.
int read_one(const command& given, std::string_view name, bool standard, const answering& with,
             dialogue_setting where, drop_tally& total, int& read)
{
    const charset typed = charset_of_argument(given, name);
    const std::string shown = shown_name(name, typed, with.shown_in);
    const std::string cell = where.form == answer_as::table
                                 ? table_cell(shown_name(name, typed, charset_of(text_file_codeset())))
                                 : std::string();
    where.file_name = shown;
    where.file_cell = cell;
    where.header = false;
    drop_tally mine;
    if (where.tally != nullptr)
        where.tally = &mine;
    if (where.picture != nullptr)
        where.picture->start_file(shown_name(name, typed, charset::utf8));
    int status = 0;
    if (standard) {
        status = run_dialogue(with.in, with.out, with.err, with.texts, where, with.said);
    } else {
        const int fd = open_file(name);
        if (fd < 0)
            return say_unreadable(shown, errno, with), 1;
        // Its buffer, 96 KiB, lives while it is read, one file at a time.
        const auto buffer = std::make_unique<descriptor_buffer>(fd, prepare_input(fd));
        std::istream in(buffer.get());
        where.in = input_from::file;
        where.input = &buffer->text();
        status = run_dialogue(in, with.out, with.err, with.texts, where, with.said);
        close_file(fd);
    }
    ++read;
    total += mine;
    if (with.summary &&
        !write_summary(with, std::string(with.texts.summary.file) +
                                 shown_name(name, typed, with.written_in) + '\n', mine))
        return 1;
    return status;
}

// Each file that `given` names, in order; the exit status.
int read_files(const command& given, const answering& with, const dialogue_setting& where,
               drop_tally& total)
{
    if (where.form == answer_as::table)
        put(with.out, table_header(true));
    int status = 0, read = 0;
    for (const std::string_view pattern : given.files) {
        // Only - as given is standard input: a file that a wildcard finds is a file, whatever its name.
        if (pattern == "-") {
            status |= read_one(given, pattern, true, with, where, total, read);
            if (!with.out)
                return 1;  // said already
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
            status |= read_one(given, file, false, with, where, total, read);
            if (!with.out)
                return 1;  // said already; nothing more can be answered
        }
    }
    if (with.summary && read > 1 &&
        !write_summary(with, std::string(with.texts.summary.files) + std::to_string(read) + '\n',
                       total))
        return 1;
    return flushed(with) ? status : 1;
}

}  // namespace

int read_inputs(const command& given, const answering& asked, const dialogue_setting& setting)
{
    dialogue_setting where = setting;
    const bool drawn = where.form == answer_as::picture;
    if (drawn && where.out == output_to::terminal) {
        // SVG's text would flood the screen and set nothing on it.
        say(asked.err, asked.said, asked.said.picture_to_terminal);
        return 2;
    }
    answering with = asked;
    with.summary |= where.out == output_to::terminal && where.form == answer_as::dialogue;
    drop_tally total;
    drop_picture picture;
    if (with.summary || drawn)
        where.tally = &total;
    if (drawn)
        where.picture = &picture;
    int status = 0;
    if (given.files.empty() || (given.files.size() == 1 && given.files[0] == "-")) {
        if (drawn)
            picture.start_file("-");
        status = run_dialogue(with.in, with.out, with.err, with.texts, where, with.said);
        if (with.summary && !write_summary(with, {}, total))
            return 1;
    } else {
        status = read_files(given, with, where, total);
    }
    if (!drawn || !with.out)
        return status;
    write_picture(with.out, picture, total, with.picture_in);
    return flushed(with) ? status : 1;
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
