#pragma once

#include <algorithm>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "messages.hpp"

// The one way out of the program: text goes straight into the stream's put area where it fits,
// and through its buffer otherwise. A short write fails the stream, and that failure is the one
// write-error state: once the stream has failed nothing more is written, and finish_output says
// it where the output ends.
void put(std::ostream& out, std::string_view text);

// Flushes `out` where the output ends, and says on `err` if it could not be written, once, with
// the system's reason, as coreutils' close_stdout does. False if `out` or `err` has failed.
bool finish_output(std::ostream& out, std::ostream& err, const messages& said);

// The stream's default precision for a double, in its %g style, in which results are written.
inline constexpr int result_digits = 6;

// `value` as the dialogue writes a result, or with `digits` significant digits.
std::string result_text(double value, int digits = result_digits);
// The shortest text that reads back as `value`.
std::string shortest_text(double value);

// A line built in place: in the stream's put area where that has room, else in a buffer of its
// own. Whatever is put, nothing is written beyond either: what does not fit goes out first.
class line_builder {
public:
    explicit line_builder(std::ostream& out);
    line_builder(const line_builder&) = delete;
    line_builder& operator=(const line_builder&) = delete;

    void put(std::string_view text)
    {
        if (text.size() > room)
            return put_long(text);
        make_room(text.size());
        end_ = std::copy(text.begin(), text.end(), end_);
    }
    void put(char c)
    {
        make_room(1);
        *end_++ = c;
    }
    void put(long long number);
    // As the stream's default format would, which to_chars gives exactly and without a locale.
    void put_result(double value, int digits = result_digits);
    // What `write` writes at its argument, at most `size` bytes; `write` returns its end.
    template <class writer>
    void put_written(std::size_t size, writer write)
    {
        make_room(size);
        end_ = write(end_);
    }
    // Hands the line to the stream.
    void finish();

    static constexpr std::size_t room = 256;

private:
    void make_room(std::size_t size)
    {
        if (static_cast<std::size_t>(limit_ - end_) < size)
            spill();
    }
    void spill();
    void put_long(std::string_view text);

    std::ostream& out_;
    char* first_;
    char* end_;
    char* limit_;
    bool in_place_;
    char own_[room];
};
