#include "inputs.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "dialogue_fixtures.hpp"

// Waiting for Enter before a console window that the program owns closes.

namespace {

// Shows what is written only once it is flushed.
class screen : public std::stringbuf {
public:
    std::string shown;

private:
    int sync() override
    {
        shown = str();
        return 0;
    }
};

// Typed at a console: a read at a time, each a piece, an empty one an end (Ctrl-Z), and after the
// last the end again (a console closed); what the screen showed at the latest read.
class console_keys : public std::streambuf {
public:
    console_keys(std::vector<std::string> pieces, const screen& showing) : pieces_(std::move(pieces)), screen_(showing) {}
    std::size_t reads = 0;
    std::string shown;

private:
    int_type underflow() override
    {
        shown = screen_.shown;
        if (reads == pieces_.size())
            return traits_type::eof();
        std::string& piece = pieces_[reads++];
        setg(piece.data(), piece.data(), piece.data() + piece.size());
        return piece.empty() ? traits_type::eof() : traits_type::to_int_type(piece[0]);
    }
    std::vector<std::string> pieces_;
    const screen& screen_;
};

// After the readings' end, the wait reads on to the first line end, or to the next end.
TEST(wait_for_enter, waits_after_the_end_for_a_line_end_or_another_end)
{
    const struct {
        std::vector<std::string> pieces;  // the first an end, as the readings' Ctrl-Z gives
        std::size_t reads;                // of them when the wait is over
    } cases[] = {
        {{"", "\r\n", "200 20\r\n"}, 2},
        {{"", "\n", "200 20\n"}, 2},
        {{"", "\r", "\n"}, 2},
        {{"", "200 20\r\n", "\r\n"}, 2},
        {{"", "200", " 20\r\n", "\r\n"}, 3},
        {{"", "", "\r\n"}, 2},  // Ctrl-Z again
        {{""}, 1},
    };
    for (const auto& c : cases) {
        screen shown;
        std::ostream out(&shown);
        out << v;
        console_keys keys(c.pieces, shown);
        EXPECT_EQ(keys.sbumpc(), std::char_traits<char>::eof());
        wait_for_enter(keys, out, english.close_window);
        EXPECT_EQ(keys.reads, c.reads) << testing::PrintToString(c.pieces);
        EXPECT_EQ(keys.shown, v + english.close_window) << testing::PrintToString(c.pieces);
    }
}

// No wait where the prompt cannot be shown.
TEST(wait_for_enter, waits_for_nothing_when_the_prompt_cannot_be_written)
{
    failing_device device;
    std::ostream out(&device);
    screen unused;
    console_keys keys({"\r\n"}, unused);
    wait_for_enter(keys, out, english.close_window);
    EXPECT_EQ(keys.reads, 0U);
}

}  // namespace
