#include "output.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A stream buffer whose put area holds `room` bytes, and which keeps what goes out of it.
class small_area : public std::streambuf {
public:
    explicit small_area(std::size_t room) : area_(room) { setp(area_.data(), area_.data() + room); }
    std::string written()
    {
        sync();
        return out_;
    }

private:
    int sync() override
    {
        out_.append(pbase(), pptr());
        setp(area_.data(), area_.data() + area_.size());
        return 0;
    }
    int_type overflow(int_type c) override
    {
        sync();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            out_ += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    std::vector<char> area_;
    std::string out_;
};

// A line comes out whole and in order, whatever room the stream's put area has: built there, in
// the builder's own buffer, or partly in each, with texts longer than the builder among them.
TEST(line_builder, writes_the_line_whole_and_in_order_in_any_room)
{
    const std::string label(20, 'L'), long_text(line_builder::room + 50, 'x'), huge(3 * line_builder::room, 'y');
    const padded_text padded(label), too_long(long_text);
    const std::string wanted = label + "3.15867e-19\n" + long_text + "-2147483648," + huge + label +
                               long_text + "!";
    for (const std::size_t room : {0, 1, 31, 32, 100, 255, 256, 257, 600, 4096}) {
        small_area area(room);
        std::ostream out(&area);
        line_builder line(out);
        line.put(padded);
        line.put_result(3.15867e-19);
        line.put('\n');
        line.put(long_text);
        line.put(-2147483648LL);
        line.put(',');
        line.put(huge);
        line.put(padded);
        line.put(too_long);
        line.put('!');
        line.finish();
        EXPECT_EQ(area.written(), wanted) << room;
    }
}

// Once the stream has failed, nothing more is written, by put or by a line.
TEST(line_builder, writes_nothing_once_the_stream_has_failed)
{
    std::ostringstream out;
    put(out, "before");
    out.setstate(std::ios::badbit);
    put(out, "after");
    put(out, padded_text("after"));
    line_builder line(out);
    line.put("after");
    line.finish();
    EXPECT_EQ(out.str(), "before");
}

}  // namespace
