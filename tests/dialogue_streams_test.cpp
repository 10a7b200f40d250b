#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>

#include "dialogue_fixtures.hpp"

// The dialogue on streams that count their flushes, share one sink, fail or bring the input in pieces.

namespace {

// Counts the flushes of what is written to it, and may share one sink with another.
class counting_sink : public std::streambuf {
public:
    explicit counting_sink(std::string& sink) : sink_(sink) { setp(data_, data_ + sizeof data_); }
    int flushes = 0;

private:
    void drain()
    {
        sink_.append(pbase(), pptr());
        setp(data_, data_ + sizeof data_);
    }
    int sync() override
    {
        drain();
        ++flushes;
        return 0;
    }
    int_type overflow(int_type c) override
    {
        drain();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::string& sink_;
    char data_[1 << 16];
};

TEST(dialogue, output_is_flushed_only_where_reading_could_block)
{
    std::string input;
    for (int i = 0; i < 10000; ++i)
        input += "200 20\n";
    std::istringstream in(input);  // one chunk: reading never blocks until its end
    std::string sink;
    counting_sink out_buffer(sink);
    std::ostream out(&out_buffer);
    std::ostringstream err;
    EXPECT_EQ(run_dialogue(in, out, err, gbk_labels, piped, english), 0);
    EXPECT_LE(out_buffer.flushes, 2);
    EXPECT_EQ(sink.size(), 10000 * (v + t + drop_200_20).size() + v.size());
}

TEST(dialogue, a_message_comes_after_the_prompt_it_answers)
{
    std::istringstream in("abc\n200 20\n");
    std::string sink;
    counting_sink out_buffer(sink), err_buffer(sink);
    std::ostream out(&out_buffer), err(&err_buffer);
    EXPECT_EQ(run_dialogue(in, out, err, gbk_labels, piped, english), 1);
    EXPECT_EQ(sink, v + "oil_drop: not a number: abc\n" + v + t + drop_200_20 + v);
}

TEST(dialogue, output_that_cannot_be_written_ends_with_status_1)
{
    std::string input;
    for (int i = 0; i < 10000; ++i)
        input += "200 20\n";
    std::istringstream in(input);
    failing_device device;
    std::ostream out(&device);
    std::ostringstream err;
    EXPECT_EQ(run_dialogue(in, out, err, gbk_labels, piped, english), 1);
    EXPECT_EQ(err.str(), std::string("oil_drop: write error on standard output: ") +
                             std::strerror(ENOSPC) + "\n");
    // It gave up at once rather than reading on.
    EXPECT_GT(in.rdbuf()->in_avail(), static_cast<std::streamsize>(input.size() - 100));
}

TEST(dialogue, input_that_cannot_be_read_ends_with_status_1)
{
    // A number that the failure cut short is not used: "200 20" might have been "200 205".
    const struct {
        const char* input;
        std::string out;
    } cases[] = {
        {"", v},
        // The failure cuts the word short: it is no word to report.
        {"abc", v},
        {"200\n", v + t},
        {"200 20", v + t},
        {"200 20\n", v + t + drop_200_20 + v},
    };
    for (const auto& c : cases) {
        failing_device device(c.input);
        device.reason = EISDIR;
        std::istream in(&device);
        std::ostringstream out, err;
        EXPECT_EQ(run_dialogue(in, out, err, gbk_labels, piped, english), 1) << c.input;
        EXPECT_EQ(out.str(), c.out) << c.input;
        EXPECT_EQ(err.str(), std::string("oil_drop: read error on standard input: ") +
                                 std::strerror(EISDIR) + "\n");
    }
}

}  // namespace

// A V before a sign is the voltage's label, however little of the sign has arrived: ＝ and ： are
// three bytes in UTF-8, and GBK's two.
TEST(dialogue, a_sign_after_a_lone_v_that_arrives_in_pieces_is_one)
{
    const dialogue_setting from_pipe{.in = input_from::file, .shown_in = charset::utf8};
    const std::string labels_mixed = "one reading labelled and the other not, or one named twice: ";
    for (const char* readings : {"215 V \xef\xbc\x9a.4\n198 27.3\n", "215 V \xa3\xba.4\n198 27.3\n",
                                 "t=20 V \xef\xbc\x9d 200\n198 27.3\n"})
        for (std::size_t blanks = 0; blanks < 3; ++blanks)  // the sign cut by each read in turn
            for (const dialogue_setting& where : {piped, from_pipe}) {
                const std::string input = std::string(blanks, ' ') + readings;
                const transcript whole = run(input, where), pieces = run(input, where, arrival::in_pieces);
                EXPECT_EQ(pieces.out, whole.out) << input;
                EXPECT_EQ(pieces.err, whole.err) << input;
                EXPECT_EQ(pieces.status, whole.status) << input;
                if (where.in == input_from::file && input.find("215") != input.npos) {
                    EXPECT_NE(whole.err.find(labels_mixed), std::string::npos) << whole.err;
                }
            }
}
