#include "standard_streams.hpp"

#include "platform.hpp"

#include <cerrno>
#include <cstring>

namespace {

constexpr unsigned buffer_size = 1 << 16;
// What is read at a time, before it is decoded: its text, the most it gives, fills the buffer.
constexpr unsigned raw_size = (buffer_size - text_room(0)) / 2;
static_assert(text_room(raw_size) <= buffer_size, "the text of a read must fit the buffer");

// A file descriptor with a buffer of our own. Its first failure, and an end of input, are for
// good: C's stdio does the same, so that one Ctrl-D at a terminal is enough.
class descriptor_buffer : public std::streambuf {
public:
    explicit descriptor_buffer(int fd, bool ctrl_z_ends = false) : fd_(fd)
    {
        setp(data_, data_ + buffer_size);
        text_.ctrl_z_ends = ctrl_z_ends;
    }

private:
    // Reads until the bytes read give text: a byte-order mark, or half a UTF-16 unit, gives none.
    int_type underflow() override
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
    std::streamsize showmanyc() override
    {
        if (ended_ || error_ != 0)
            return -1;
        return input_pending(fd_) ? 1 : 0;
    }

    int_type overflow(int_type c) override
    {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

    // A line, as the program writes it, is one copy where it fits.
    std::streamsize xsputn(const char* text, std::streamsize size) override
    {
        if (size > epptr() - pptr())
            return std::streambuf::xsputn(text, size);
        std::memcpy(pptr(), text, static_cast<std::size_t>(size));
        pbump(static_cast<int>(size));
        return size;
    }

    int sync() override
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

    static int last_error() { return errno != 0 ? errno : EIO; }

public:
    const input_text& text() const { return text_; }

private:
    int fd_;
    bool ended_ = false;
    int error_ = 0;
    input_text text_;
    char raw_[raw_size];  // what is read, before it is decoded to data_
    char data_[buffer_size];
};

}  // namespace

namespace {

descriptor_buffer& input_buffer()
{
    static descriptor_buffer buffer(0, prepare_input(0));
    return buffer;
}

}  // namespace

std::streambuf& standard_input() { return input_buffer(); }

const input_text& standard_input_text() { return input_buffer().text(); }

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
