#include "standard_streams.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "platform.hpp"

namespace {

namespace fs = std::filesystem;

// A file of the test's own, read through a descriptor_buffer as inputs reads a file.
class descriptor_buffer_on_a_file : public testing::Test {
protected:
    void SetUp() override
    {
        // Of this run alone: another build's tests may run beside it.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        name_ = (fs::temp_directory_path() / ("oil_drop_" + test + "_" + std::to_string(std::random_device{}())))
                    .string();
    }
    void TearDown() override
    {
        closed();
        fs::remove(name_);
    }
    void save(const std::string& bytes, std::ios::openmode mode = std::ios::trunc)
    {
        std::ofstream(name_, std::ios::binary | mode) << bytes;
    }
    void closed()
    {
        buffer_.reset();
        if (fd_ >= 0)
            close_file(fd_);
        fd_ = -1;
    }
    descriptor_buffer& opened()
    {
        closed();
        fd_ = open_file(name_);
        EXPECT_GE(fd_, 0) << name_;
        buffer_ = std::make_unique<descriptor_buffer>(fd_, prepare_input(fd_));
        return *buffer_;
    }
    static std::string rest_of(descriptor_buffer& buffer)
    {
        return {std::istreambuf_iterator<char>(&buffer), std::istreambuf_iterator<char>()};
    }

    int fd_ = -1;

private:
    std::string name_;
    std::unique_ptr<descriptor_buffer> buffer_;
};

// Several buffers' worth, in reads that end inside a line; in UTF-16, whose 电 takes 3 bytes in
// UTF-8, the text of each read is half as long again as the bytes read.
TEST_F(descriptor_buffer_on_a_file, a_file_is_read_whole_across_its_buffers)
{
    std::string bytes, utf16 = "\xff\xfe", utf8;
    for (int i = 0; bytes.size() < 3 * descriptor_buffer::buffer_size + 1; ++i)
        bytes += std::to_string(i) + " 20\n";
    for (std::size_t i = 0; utf8.size() < 3 * descriptor_buffer::buffer_size; ++i) {
        utf16 += i % 7 == 6 ? std::string("\n\0", 2) : "\x35\x75";  // 电, 3 bytes in UTF-8
        utf8 += i % 7 == 6 ? "\n" : "\xe7\x94\xb5";
    }
    for (const auto& [saved, text] : {std::pair{bytes, bytes}, std::pair{utf16, utf8}}) {
        closed();
        save(saved);
        descriptor_buffer& buffer = opened();
        EXPECT_TRUE(rest_of(buffer) == text) << saved.size() << " bytes saved";
        EXPECT_TRUE(buffer.text().ended);
    }
}

TEST_F(descriptor_buffer_on_a_file, an_empty_file_ends_at_once)
{
    save("");
    descriptor_buffer& buffer = opened();
    EXPECT_EQ(buffer.sgetc(), std::char_traits<char>::eof());
    EXPECT_EQ(buffer.in_avail(), -1);
}

// The end stays, whatever the file gains after it: the system is not asked again until the end is
// forgotten (platform_posix_test reads a terminal on after that; a C runtime may keep a file's end
// of its own).
TEST_F(descriptor_buffer_on_a_file, an_end_is_kept_whatever_follows_it)
{
    save("200 20\n");
    descriptor_buffer& buffer = opened();
    EXPECT_EQ(rest_of(buffer), "200 20\n");
    save("150 15\n", std::ios::app);
    EXPECT_EQ(buffer.sgetc(), std::char_traits<char>::eof());
    EXPECT_EQ(buffer.in_avail(), -1);
}

// A file open to be read cannot be written: pubsync() fails with the system's reason, and goes
// on failing, with nothing written, as does reading.
TEST_F(descriptor_buffer_on_a_file, a_failed_write_is_said_with_its_reason_and_stays)
{
    save("200 20\n");
    descriptor_buffer& buffer = opened();
    errno = 0;
    ASSERT_EQ(write_some(fd_, "x", 1), -1);
    const int reason = errno;
    ASSERT_NE(reason, 0);
    EXPECT_EQ(buffer.sputn("200 20\n", 7), 7);
    for (int i = 0; i < 2; ++i) {
        errno = 0;
        EXPECT_EQ(buffer.pubsync(), -1);
        EXPECT_EQ(errno, reason);
    }
    EXPECT_EQ(buffer.sgetc(), std::char_traits<char>::eof());
}

}  // namespace
