#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "messages.hpp"

// The room left in a stream buffer's put area, which is written where it is.
struct put_area : std::streambuf {
    static char* next(std::streambuf& b) { return (b.*&put_area::pptr)(); }
    static std::size_t left(std::streambuf& b)
    {
        return static_cast<std::size_t>((b.*&put_area::epptr)() - (b.*&put_area::pptr)());
    }
    static void advance(std::streambuf& b, std::size_t size) { (b.*&put_area::pbump)(static_cast<int>(size)); }
};

// The one way out of the program: text goes straight into the stream's put area where it fits,
// and through its buffer otherwise. A short write fails the stream, and that failure is the one
// write-error state: once the stream has failed nothing more is written, and finish_output says
// it where the output ends.
void put(std::ostream& out, std::string_view text);

// A short text, as a label or a prompt, kept where a piece of known size can be copied from it,
// which needs no call; a longer one is kept as it is.
struct padded_text {
    static constexpr std::size_t room = 32;
    padded_text() : padded_text(std::string_view()) {}
    explicit padded_text(std::string_view t) : text(t), padded(t.size() <= room)
    {
        if (padded)
            t.copy(bytes, t.size());
    }
    std::string_view text;
    bool padded;
    char bytes[room] = {};
};

// `text` as put() writes it; inline, as each prompt is put so.
inline void put(std::ostream& out, const padded_text& text)
{
    if (!text.padded || !out || put_area::left(*out.rdbuf()) < padded_text::room)
        return put(out, text.text);
    std::memcpy(put_area::next(*out.rdbuf()), text.bytes, padded_text::room);
    put_area::advance(*out.rdbuf(), text.text.size());
}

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
    explicit line_builder(std::ostream& out) : out_(out)
    {
        in_place_ = out && put_area::left(*out.rdbuf()) >= room;
        first_ = end_ = in_place_ ? put_area::next(*out.rdbuf()) : own_;
        limit_ = first_ + room;
    }
    line_builder(const line_builder&) = delete;
    line_builder& operator=(const line_builder&) = delete;

    void put(std::string_view text)
    {
        if (text.size() > room)
            return put_long(text);
        make_room(text.size());
        end_ = std::copy(text.begin(), text.end(), end_);
    }
    void put(const padded_text& text)
    {
        if (!text.padded)
            return put(text.text);
        make_room(padded_text::room);
        std::memcpy(end_, text.bytes, padded_text::room);
        end_ += text.text.size();
    }
    void put(char c)
    {
        make_room(1);
        *end_++ = c;
    }
    void put(long long number)
    {
        put_written(20, [&](char* at, char* end) { return std::to_chars(at, end, number).ptr; });
    }
    // As the stream's default format would, which to_chars gives exactly and without a locale.
    void put_result(double value, int digits = result_digits)
    {
        put_written(32, [&](char* at, char* end) {
            return std::to_chars(at, end, value, std::chars_format::general, digits).ptr;
        });
    }
    // What `write(first, last)` writes in the `size` bytes from `first`, and returns the end of.
    template <class writer>
    void put_written(std::size_t size, writer write)
    {
        make_room(size);
        end_ = write(end_, end_ + size);
    }
    // Hands the line to the stream.
    void finish()
    {
        const auto size = static_cast<std::size_t>(end_ - first_);
        if (in_place_ && out_)
            put_area::advance(*out_.rdbuf(), size);
        else
            ::put(out_, {first_, size});
        first_ = end_;
    }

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
