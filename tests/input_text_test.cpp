#include "input_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text of `raw` read `piece` bytes at a time, then the end.
std::string decoded(const std::string& raw, bool ctrl_z_ends, std::size_t piece)
{
    input_text text;
    text.ctrl_z_ends = ctrl_z_ends;
    std::string all;
    for (std::size_t i = 0;; i += piece) {
        const std::string_view part = std::string_view(raw).substr(std::min(i, raw.size()), piece);
        std::vector<char> out(text_room(part.size()));
        all.append(out.data(), decode_input(text, part, out.data()));
        if (part.empty())
            return all;
    }
}

template <class character>
std::basic_string<character> repeated(std::basic_string_view<character> once, int times)
{
    std::basic_string<character> all;
    for (int i = 0; i < times; ++i)
        all += once;
    return all;
}

std::string utf16le(std::u16string_view units)
{
    std::string bytes = "\xff\xfe";
    for (const char16_t u : units)
        bytes += {static_cast<char>(u & 0xff), static_cast<char>(u >> 8)};
    return bytes;
}

TEST(input_text, marks_tell_the_form_and_every_cut_of_the_input_reads_alike)
{
    const struct {
        std::string raw;
        bool ctrl_z_ends;
        std::string text;
    } cases[] = {
        {"200 20\n", false, "200 20\n"},
        {"", false, ""},
        {"\xef\xbb\xbf" "200 20\n", false, "200 20\n"},
        {"\xef\xbb\xbf", false, ""},
        {"\xef\xbb\xbf\xef\xbb\xbf" "1", false, "\xef\xbb\xbf" "1"},  // only the first is a mark
        {"\xef\xbb" "2", false, "\xef\xbb" "2"},
        {"\xef", false, "\xef"},
        {"\xff", false, "\xff"},
        {"\xfe", false, "\xfe"},
        {"\xfe\xfe", false, "\xfe\xfe"},
        {"1\xff\xfe", false, "1\xff\xfe"},  // a mark only at the very start
        {utf16le(u"200 20\r\n150 15\r\n"), false, "200 20\r\n150 15\r\n"},
        {"\xfe\xff" + std::string("\0" "2\0" "0\0\n", 6), false, "20\n"},
        {utf16le(u"\u4e1a 2"), true, "\xe4\xb8\x9a 2"},  // 1A 4E: a 1A byte is no Ctrl-Z
        {utf16le(u"\U0001F600\xd800x\xdc00"), false,
         "\xf0\x9f\x98\x80\xef\xbf\xbdx\xef\xbf\xbd"},
        {utf16le(u"20") + "\x31", false, "20\xef\xbf\xbd"},  // half a unit at the end
        {utf16le(u"1\r") + "\x31", false, "1\r\xef\xbf\xbd"},
        // The most that the end gives: a high surrogate and half a unit, each as U+FFFD.
        {utf16le(u"\xd800") + "\x31", false, "\xef\xbf\xbd\xef\xbf\xbd"},
        // A Ctrl-Z ends the text only where white space and Ctrl-Zs alone follow it, as `copy`
        // leaves a file; elsewhere it is text, as on Linux.
        {utf16le(u"1\n\x1a" u"2"), true, "1\n\x1a" "2"},
        {utf16le(u"1\x1a" u"2"), true, "1\x1a" "2"},
        {utf16le(u"1\r\x1a"), true, "1\r"},
        {utf16le(u"1\x1a\r\n\x1a "), true, "1"},
        {utf16le(u"\x1a"), false, "\x1a"},
        {"1 2\x1a" "3 4", true, "1 2\x1a" "3 4"},
        {"1 2\x1a" "3 4", false, "1 2\x1a" "3 4"},
        {"200 20\r\n\x1a", true, "200 20\r\n"},
        {"200 20\x1a\r\n\x1a\x1a \t\n", true, "200 20"},
        {"1\x1a \x1a 2\x1a", true, "1\x1a \x1a 2"},
        {"\x1a", true, ""},
        {"\xef\xbb\xbf\x1a" "1", true, "\x1a" "1"},
        // Past what is held, a Ctrl-Z is text; a later one may still end it.
        {"1\x1a" + std::string(255, '\n'), true, "1"},
        {"1\x1a" + std::string(256, '\n'), true, "1\x1a" + std::string(256, '\n')},
        {"1\x1a" + std::string(300, ' ') + "\x1a\n", true, "1\x1a" + std::string(300, ' ')},
        // Even one that comes just as what is held is full: what was held is text, and it is held.
        {"200 20\n\x1a" + std::string(255, '\n') + "\x1a", true, "200 20\n\x1a" + std::string(255, '\n')},
        {"200 20\n\x1a" + std::string(255, '\n') + "\x1a\n", true, "200 20\n\x1a" + std::string(255, '\n')},
        // More units at once than are decoded at a time.
        {utf16le(repeated<char16_t>(u"200 20\r\n", 20)), false, repeated<char>("200 20\r\n", 20)},
    };
    for (const auto& c : cases)
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                                        std::size_t{64}, c.raw.size()}) {
            EXPECT_EQ(decoded(c.raw, c.ctrl_z_ends, piece), c.text)
                << testing::PrintToString(c.raw) << " in pieces of " << piece;
        }
}

TEST(input_text, nothing_is_taken_after_the_end)
{
    input_text text;
    text.ctrl_z_ends = true;
    char out[text_room(8)];
    EXPECT_EQ(decode_input(text, "1\x1a", out) - out, 1);
    EXPECT_EQ(decode_input(text, "", out), out);
    EXPECT_TRUE(text.ended);
    EXPECT_EQ(decode_input(text, "345", out), out);
}

}  // namespace
