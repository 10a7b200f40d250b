#include "platform.hpp"

#include <cerrno>

#include "texts.hpp"

#ifdef _WIN32

#include <io.h>
#include <windows.h>

namespace {

// The C runtime's text mode turns CR LF into LF on input and LF into CR LF on output, and treats
// Ctrl-Z as the end of input, as Windows programs do.
long read_some(int fd, char* data, unsigned size) { return _read(fd, data, size); }
long write_some(int fd, const char* data, unsigned size) { return _write(fd, data, size); }

}  // namespace

bool output_is_terminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

bool output_wants_utf8() { return code_page_wants_utf8(output_is_terminal(), GetConsoleOutputCP()); }

#else

#include <clocale>
#include <langinfo.h>
#include <unistd.h>

namespace {

long read_some(int fd, char* data, unsigned size) { return read(fd, data, size); }
long write_some(int fd, const char* data, unsigned size) { return write(fd, data, size); }

}  // namespace

bool output_is_terminal() { return isatty(1) == 1; }

bool output_wants_utf8()
{
    std::setlocale(LC_CTYPE, "");
    return locale_wants_utf8(output_is_terminal(), nl_langinfo(CODESET));
}

#endif

namespace {

constexpr unsigned buffer_size = 1 << 16;

// A file descriptor with a buffer of our own, so that output goes out exactly when the dialogue
// flushes it or the buffer is full.
class descriptor_buffer : public std::streambuf {
public:
    explicit descriptor_buffer(int fd) : fd_(fd) { setp(data_, data_ + buffer_size); }

private:
    int_type underflow() override
    {
        long got;
        do
            got = read_some(fd_, data_, buffer_size);
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return traits_type::eof();
        setg(data_, data_, data_ + got);
        return traits_type::to_int_type(data_[0]);
    }

    int_type overflow(int_type c) override
    {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

    int sync() override
    {
        const char* next = pbase();
        while (next < pptr()) {
            const long put = write_some(fd_, next, static_cast<unsigned>(pptr() - next));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return -1;
            next += put;
        }
        setp(data_, data_ + buffer_size);
        return 0;
    }

    int fd_;
    char data_[buffer_size];
};

}  // namespace

std::streambuf& standard_input()
{
    static descriptor_buffer buffer(0);
    return buffer;
}

std::streambuf& standard_output()
{
    static descriptor_buffer buffer(1);
    return buffer;
}
