#include "utf16_stream.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_pieces.hpp"

namespace {

const std::string replacement = "\xef\xbf\xbd";

struct read_result {
    std::string text;  // what the reads gave
    bool ended;        // by a Ctrl-Z
    std::string rest;  // what the end of the input then gave
    bool operator==(const read_result&) const = default;
};

void PrintTo(const read_result& r, std::ostream* os)
{
    *os << testing::PrintToString(r.text) << (r.ended ? " ended " : " then ")
        << testing::PrintToString(r.rest);
}

read_result read_all(const std::vector<std::u16string>& reads, bool ctrl_z_ends = true)
{
    utf16_input in;
    in.ctrl_z_ends = ctrl_z_ends;
    const std::string text = read_pieces(in, reads);
    const bool ended = in.ended;
    return {text, ended, end_pieces(in)};
}

// `whole` read or written at once, a unit or byte at a time, and cut in two and in three at
// every place.
template <class text>
std::vector<std::vector<text>> every_cut(const text& whole)
{
    std::vector<std::vector<text>> cuts = {{whole}, {}};
    for (const auto u : whole)
        cuts[1].push_back(text(1, u));
    for (std::size_t i = 0; i <= whole.size(); ++i)
        for (std::size_t j = i; j <= whole.size(); ++j)
            cuts.push_back({whole.substr(0, i), whole.substr(i, j - i), whole.substr(j)});
    return cuts;
}

}  // namespace

TEST(console_text, units_read_in_any_pieces_give_the_same_utf8)
{
    const std::string smiley = "\xf0\x9f\x98\x80";
    const struct {
        std::u16string units;
        read_result read;
        bool ctrl_z_ends = true;
    } cases[] = {
        {u"200\r\n", {"200\r\n", false, ""}},
        {u"\r\n\r\n", {"\r\n\r\n", false, ""}},
        {u"a\rb\r", {"a\rb\r", false, ""}},  // a lone CR goes at once, to end its line
        {u"\r\r\n", {"\r\r\n", false, ""}},
        {u"\u00e9\u4e2d\uffff", {"\xc3\xa9\xe4\xb8\xad\xef\xbf\xbf", false, ""}},
        // Ctrl-Z ends the input at the start of a line only; what follows it is not read.
        {u"\x1a\r\n", {"", true, ""}},
        {u"\x1a" "abc\xd83d", {"", true, ""}},
        {u"200\r\n\x1a\r\n200", {"200\r\n", true, ""}},
        {u"2\x1a" "0\r\n", {"2\x1a" "0\r\n", false, ""}},
        {u"\r\x1a", {"\r\x1a", false, ""}},
        {u"\n\x1a", {"\n", true, ""}},
        {u"\x1a\x1a", {"\x1a\x1a", false, ""}, false},
        {u"200\r\n\x1a\r\n", {"200\r\n\x1a\r\n", false, ""}, false},
        // U+1F600 typed at the console, alone and before a Ctrl-Z: a pair is no line start.
        {u"\U0001f600\r\n", {smiley + "\r\n", false, ""}},
        {u"\U0001f600\x1a\r\n", {smiley + "\x1a\r\n", false, ""}},
        {u"\U0001f600\n\x1a", {smiley + "\n", true, ""}},
        {u"\xd800\xdc00\xdbff\xdfff", {"\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", false, ""}},
        // Lone surrogates become U+FFFD and clear the start of a line as well.
        {u"\xde00", {replacement, false, ""}},
        {u"\xd83d" "a", {replacement + "a", false, ""}},
        {u"\xd83d", {"", false, replacement}},
        {u"\xd83d\xd83d\xde00", {replacement + smiley, false, ""}},
        {u"\xde00\xd83d", {replacement, false, replacement}},
        {u"\xd83d\r\n", {replacement + "\r\n", false, ""}},
        {u"\xd83d\r", {replacement + "\r", false, ""}},
        {u"\xd83d\x1a", {replacement + "\x1a", false, ""}},
        {u"\xdc00\x1a", {replacement + "\x1a", false, ""}},
        {u"\xd83d\n\x1a", {replacement + "\n", true, ""}},
        {u"\xd800\uffff", {replacement + "\xef\xbf\xbf", false, ""}},  // 6 bytes from one unit
    };
    for (const auto& c : cases)
        for (const auto& reads : every_cut(c.units))
            EXPECT_EQ(read_all(reads, c.ctrl_z_ends), c.read)
                << testing::PrintToString(reads);
}

// A whole text, as Windows gives an argument or a file's name: a lone surrogate, at the end too,
// is U+FFFD, and a Ctrl-Z is text.
TEST(console_text, a_whole_text_in_utf8)
{
    const struct {
        std::u16string units;
        std::string utf8;
    } cases[] = {
        {u"", ""},
        {u"s01.txt", "s01.txt"},
        {u"\u5b66\u751f\u4e00.txt", "\xe5\xad\xa6\xe7\x94\x9f\xe4\xb8\x80.txt"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},
        {{u'a', char16_t(0xd83d)}, "a\xef\xbf\xbd"},
        {{char16_t(0xde00), u'b'}, "\xef\xbf\xbd" "b"},
        {u"\x1a", "\x1a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8_of(c.units), c.utf8) << testing::PrintToString(c.utf8);
}

TEST(console_text, reads_after_the_end_give_nothing)
{
    EXPECT_EQ(read_all({u"a\r\n\x1a", u"b\r\n"}), (read_result{"a\r\n", true, ""}));
    EXPECT_EQ(read_all({u"a\r", u"", u"\n", u"\x1a"}), (read_result{"a\r\n", true, ""}));
}

namespace {

struct write_result {
    std::u16string units;
    std::size_t held;  // bytes of a cut character kept for the next write
    bool operator==(const write_result&) const = default;
};

void PrintTo(const write_result& r, std::ostream* os)
{
    *os << testing::PrintToString(r.units) << " holding " << r.held;
}

write_result write_all(const std::vector<std::string>& writes, std::size_t* calls = nullptr)
{
    utf8_output out;
    const console_writes written = write_pieces(out, writes);
    EXPECT_TRUE(written.bounded);
    if (calls)
        *calls = written.calls;
    return {written.units, out.count};
}

}  // namespace

TEST(console_text, utf8_written_in_any_pieces_gives_the_same_units)
{
    const struct {
        std::string bytes;
        write_result written;
    } cases[] = {
        {"a\nb", {u"a\r\nb", 0}},
        {"\r\n", {u"\r\r\n", 0}},
        {"\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf",
         {u"\u0080\u07ff\u0800\ud7ff\ue000\uffff", 0}},
        {"\xf0\x9f\x98\x80\n", {u"\xd83d\xde00\r\n", 0}},
        {"\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", {u"\xd800\xdc00\xdbff\xdfff", 0}},
        // Every kind of invalid UTF-8, one U+FFFD for each maximal subpart.
        {"\x80\xbf" "a", {u"\ufffd\ufffd" "a", 0}},
        {"\xc0\xaf\xc1\xbf", {u"\ufffd\ufffd\ufffd\ufffd", 0}},
        {"\xe0\x9f\xbf", {u"\ufffd\ufffd\ufffd", 0}},
        {"\xf0\x8f\xbf\xbf", {u"\ufffd\ufffd\ufffd\ufffd", 0}},
        {"\xed\xa0\x80", {u"\ufffd\ufffd\ufffd", 0}},
        {"\xf4\x90\x80\x80", {u"\ufffd\ufffd\ufffd\ufffd", 0}},
        {"\xf5\x80\xfe\xff", {u"\ufffd\ufffd\ufffd\ufffd", 0}},
        {"\xe5\xb9" "a\xf0\x9f\x98\n", {u"\ufffd" "a\ufffd\r\n", 0}},
        // A character cut at the end is held, whatever it may still become.
        {"a\xf0\x9f\x98", {u"a", 3}},
        {"\xf4\x8f\xbf", {u"", 3}},
        {"\xe0", {u"", 1}},
    };
    for (const auto& c : cases)
        for (const auto& writes : every_cut(c.bytes))
            EXPECT_EQ(write_all(writes), c.written) << testing::PrintToString(writes);
}

TEST(console_text, long_output_goes_out_in_bounded_console_writes)
{
    // 3,000 drops' worth, in the stream buffer's pieces of about 32 KiB, which cut characters.
    std::string drops;
    std::u16string drops_units;
    for (int i = 1; i <= 3000; ++i) {
        const std::string count = std::to_string(i);
        const std::u16string count_units(count.begin(), count.end());
        drops += "平衡电压voltage=下落时间time=电荷电压electric_charge=1.5e-19\n";
        drops += "电子数number=" + count + "\n电荷值electron=1.5e-19\n";
        drops_units += u"平衡电压voltage=下落时间time=电荷电压electric_charge=1.5e-19\r\n";
        drops_units += u"电子数number=" + count_units + u"\r\n电荷值electron=1.5e-19\r\n";
    }
    std::vector<std::string> pieces;
    bool cuts_a_character = false;
    for (std::size_t i = 0; i < drops.size(); i += 65536) {
        pieces.push_back(drops.substr(i, 65536));
        cuts_a_character |= i > 0 && (static_cast<unsigned char>(drops[i]) & 0xc0) == 0x80;
    }
    EXPECT_TRUE(cuts_a_character);
    EXPECT_EQ(write_all(pieces), (write_result{drops_units, 0}));

    const struct {
        std::string bytes;
        std::u16string unit;  // of each byte, or each character
        std::size_t calls;
    } cases[] = {
        {std::string(5000, '\n'), u"\r\n", 3},  // 2048 bytes fill one write
        {std::string(5000, 'a'), u"a", 3},
        {std::string(5000, '\x80'), u"\ufffd", 3},
    };
    for (const auto& c : cases) {
        std::u16string units;
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            units += c.unit;
        std::size_t calls = 0;
        EXPECT_EQ(write_all({c.bytes}, &calls), (write_result{units, 0}));
        EXPECT_EQ(calls, c.calls);
    }
    // A three-byte character: 2,048 bytes end inside one, which goes before the next write.
    std::string chinese;
    for (int i = 0; i < 3000; ++i)
        chinese += "中";
    std::size_t calls = 0;
    EXPECT_EQ(write_all({chinese}, &calls), (write_result{std::u16string(3000, u'中'), 0}));
    EXPECT_EQ(calls, 5u);
}
