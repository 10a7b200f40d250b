#include "output.hpp"

#include <charconv>
#include <cstring>
#include <iterator>
#include <ostream>
#include <streambuf>

namespace {

// The room left in a stream buffer's put area, which is written where it is.
struct put_area : std::streambuf {
    static char* next(std::streambuf& b) { return (b.*&put_area::pptr)(); }
    static std::size_t left(std::streambuf& b)
    {
        return static_cast<std::size_t>((b.*&put_area::epptr)() - (b.*&put_area::pptr)());
    }
    static void advance(std::streambuf& b, std::size_t size) { (b.*&put_area::pbump)(static_cast<int>(size)); }
};

}  // namespace

void put(std::ostream& out, std::string_view text)
{
    if (!out)
        return;
    std::streambuf& buffer = *out.rdbuf();
    if (put_area::left(buffer) >= text.size()) {
        if (!text.empty())
            std::memcpy(put_area::next(buffer), text.data(), text.size());
        put_area::advance(buffer, text.size());
        return;
    }
    const auto size = static_cast<std::streamsize>(text.size());
    if (buffer.sputn(text.data(), size) != size)
        out.setstate(std::ios::badbit);
}

bool finish_output(std::ostream& out, std::ostream& err, const messages& said)
{
    const bool written = static_cast<bool>(out.flush());
    if (!written)
        say_write_error(out, err, said);
    return written && err.flush();
}

std::string result_text(double value, int digits)
{
    char text[32];  // -1.23457e-308, and more digits
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::general, digits).ptr};
}

std::string shortest_text(double value)
{
    char text[32];
    return {text, std::to_chars(text, std::end(text), value).ptr};
}

line_builder::line_builder(std::ostream& out) : out_(out)
{
    in_place_ = out && put_area::left(*out.rdbuf()) >= room;
    first_ = end_ = in_place_ ? put_area::next(*out.rdbuf()) : own_;
    limit_ = first_ + room;
}

// What was built goes out, and the line goes on in a buffer of its own.
void line_builder::spill()
{
    finish();
    in_place_ = false;
    first_ = end_ = own_;
    limit_ = own_ + room;
}

void line_builder::put_long(std::string_view text)
{
    finish();
    ::put(out_, text);
    in_place_ = false;  // the put area has moved on past what was built in it
    first_ = end_ = own_;
    limit_ = own_ + room;
}

void line_builder::put(long long number)
{
    put_written(20, [&](char* at) { return std::to_chars(at, at + 20, number).ptr; });
}

void line_builder::put_result(double value, int digits)
{
    put_written(32, [&](char* at) {
        return std::to_chars(at, at + 32, value, std::chars_format::general, digits).ptr;
    });
}

void line_builder::finish()
{
    const auto size = static_cast<std::size_t>(end_ - first_);
    if (in_place_ && out_)
        put_area::advance(*out_.rdbuf(), size);
    else
        ::put(out_, {first_, size});
    first_ = end_;
}
