#include "output.hpp"

#include <charconv>
#include <cstring>
#include <iterator>
#include <ostream>
#include <streambuf>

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

// What was built goes out, and the line goes on in a buffer of its own.
void line_builder::spill()
{
    finish();
    in_place_ = false;
    first_ = end_ = own_;
    limit_ = own_ + room;
}

// The line goes on in its own buffer, as the put area moves on past it.
void line_builder::put_long(std::string_view text)
{
    spill();
    ::put(out_, text);
}

