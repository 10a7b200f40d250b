#include "standard_streams.hpp"

#include "platform.hpp"

#include <cerrno>
#include <cstring>

static_assert(text_room(descriptor_buffer::raw_size) <= descriptor_buffer::buffer_size,
              "the text of a read must fit the buffer");

namespace {

int last_error() { return errno != 0 ? errno : EIO; }

}  // namespace

descriptor_buffer::descriptor_buffer(int fd, bool ctrl_z_ends) { reopen(fd, ctrl_z_ends); }

void descriptor_buffer::reopen(int fd, bool ctrl_z_ends)
{
    fd_ = fd;
    never_waits_ = is_regular_file(fd);
    ended_ = false;
    error_ = 0;
    text_ = input_text{};
    text_.ctrl_z_ends = ctrl_z_ends;
    setg(nullptr, nullptr, nullptr);
    setp(data_, data_ + buffer_size);
}

// Reads until the bytes read give text: a byte-order mark, or half a UTF-16 unit, gives none.
descriptor_buffer::int_type descriptor_buffer::underflow()
{
    char* end = data_;
    while (end == data_ && !ended_ && error_ == 0) {
        const long got = read_some(fd_, raw_, sizeof raw_);
        if (got < 0)
            error_ = last_error();
        else
            end = decode_input(text_, {raw_, static_cast<std::size_t>(got)}, data_);
        ended_ = text_.ended;
    }
    if (end == data_)
        return traits_type::eof();
    setg(data_, data_, end);
    return traits_type::to_int_type(data_[0]);
}

// Input that the system already holds: lines typed ahead at a terminal, which it echoed
// before the program wrote what came after them.
std::streamsize descriptor_buffer::showmanyc()
{
    if (ended_ || error_ != 0)
        return -1;
    return never_waits_ || input_pending(fd_) ? 1 : 0;
}

descriptor_buffer::int_type descriptor_buffer::overflow(int_type c)
{
    if (sync() != 0)
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

// A line, as the program writes it, is one copy where it fits.
std::streamsize descriptor_buffer::xsputn(const char* text, std::streamsize size)
{
    if (size > epptr() - pptr())
        return std::streambuf::xsputn(text, size);
    std::memcpy(pptr(), text, static_cast<std::size_t>(size));
    pbump(static_cast<int>(size));
    return size;
}

int descriptor_buffer::sync()
{
    for (const char* next = pbase(); error_ == 0 && next < pptr();) {
        const long put = write_some(fd_, next, static_cast<unsigned>(pptr() - next));
        if (put <= 0)
            error_ = put < 0 ? last_error() : EIO;  // a write of nothing gives no reason
        else
            next += put;
    }
    setp(data_, data_ + buffer_size);
    if (error_ == 0)
        return 0;
    errno = error_;
    return -1;
}


namespace {

descriptor_buffer& input_buffer()
{
    static descriptor_buffer buffer(0, prepare_input(0));
    return buffer;
}

}  // namespace

std::streambuf& standard_input() { return input_buffer(); }

const input_text& standard_input_text() { return input_buffer().text(); }

void forget_standard_input_end() { input_buffer().forget_end(); }

std::streambuf& standard_output()
{
    static descriptor_buffer buffer(1);
    return buffer;
}

std::streambuf& standard_error()
{
    static descriptor_buffer buffer(2);
    return buffer;
}
