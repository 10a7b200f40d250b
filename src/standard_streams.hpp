#pragma once

#include <streambuf>

#include "input_text.hpp"

// A file descriptor with a buffer of our own, so that output goes out exactly when the dialogue
// flushes it. Its first failure is for good, and so is an end of input until forgotten: C's stdio
// does the same, so that one Ctrl-D at a terminal is enough. After a failed read or write,
// pubsync() returns -1 and sets errno to the system's reason, as the dialogue expects.
class descriptor_buffer : public std::streambuf {
public:
    static constexpr unsigned buffer_size = 1 << 16;
    // What is read at a time, before it is decoded: its text, the most it gives, fills the buffer.
    static constexpr unsigned raw_size = (buffer_size - text_room(0)) / 2;

    explicit descriptor_buffer(int fd, bool ctrl_z_ends = false);
    // The buffer over another descriptor, as if new: a class's files are read through one.
    void reopen(int fd, bool ctrl_z_ends);
    // What the decoder of its input has found its text to be.
    const input_text& text() const { return text_; }
    // Reads on after the end of its input: at a terminal or a console, which gives each end typed
    // once, the next read waits for more; a file ends again. A failure stays.
    void forget_end() { ended_ = text_.ended = false; }

private:
    int_type underflow() override;
    std::streamsize showmanyc() override;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

    int fd_;
    bool never_waits_;  // a regular file: no need to ask whether input waits
    bool ended_ = false;
    int error_ = 0;
    input_text text_;
    char raw_[raw_size];  // what is read, before it is decoded to data_
    char data_[buffer_size];
};

// The standard streams, each a descriptor_buffer.
std::streambuf& standard_input();
std::streambuf& standard_output();
std::streambuf& standard_error();

// What standard input's decoder has found its text to be.
const input_text& standard_input_text();

// Standard input read on after its end, as descriptor_buffer::forget_end.
void forget_standard_input_end();
