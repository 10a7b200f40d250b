// Feeds arbitrary bytes to the console's conversions, as UTF-8 written out and as UTF-16 read
// in, and checks that how they are cut into pieces changes nothing, that nothing invalid is
// written (no lone surrogate, no byte that is not UTF-8), that valid UTF-8 comes back unchanged
// through UTF-16, and that both ways agree with glibc's iconv, which judges what is valid.
#include <iconv.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console_pieces.hpp"
#include "utf16_stream.hpp"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::u16string from_little_endian(std::string_view bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       static_cast<unsigned char>(bytes[i + 1]) << 8);
    return units;
}

// iconv's conversion of `text` into `out`, or false when it finds `text` invalid. Its UTF-16LE
// is this machine's char16_t.
static_assert(std::endian::native == std::endian::little);
template <class from, class to>
bool iconv_converts(iconv_t cd, std::basic_string_view<from> text, std::basic_string<to>& out)
{
    if (cd == reinterpret_cast<iconv_t>(-1))
        fail("iconv_open");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.assign(4 * text.size() + 4, 0);
    char* in = reinterpret_cast<char*>(const_cast<from*>(text.data()));
    char* next = reinterpret_cast<char*>(out.data());
    std::size_t in_left = text.size() * sizeof(from), out_left = out.size() * sizeof(to);
    const bool converted = iconv(cd, &in, &in_left, &next, &out_left) != std::size_t(-1);
    out.resize(out.size() - out_left / sizeof(to));
    return converted && in_left == 0;
}

bool iconv_utf16(std::string_view utf8, std::u16string& units)
{
    static const iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
    return iconv_converts(cd, utf8, units);
}

bool iconv_utf8(std::u16string_view units, std::string& utf8)
{
    static const iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
    return iconv_converts(cd, units, utf8);
}

// `text` cut into pieces of lengths that `seed` picks: mostly short, now and then long.
template <class text>
std::vector<text> pieces(const text& whole, unsigned seed)
{
    std::vector<text> cut;
    for (std::size_t i = 0; i < whole.size();) {
        seed = seed * 1103515245u + 12345u;
        const unsigned r = seed >> 8;
        const std::size_t length = r % 8 == 0 ? 1 + r % 3000 : 1 + r % 13;
        cut.push_back(whole.substr(i, length));
        i += length;
    }
    return cut;
}

struct written {
    std::u16string units;
    std::string held;
    bool operator==(const written&) const = default;
};

written write_all(const std::vector<std::string>& writes)
{
    utf8_output out;
    const console_writes all = write_pieces(out, writes);
    if (!all.bounded)
        fail("a console write takes nothing or is too long");
    return {all.units, std::string(out.cut, out.count)};
}

std::string read_all(const std::vector<std::u16string>& reads, bool ctrl_z_ends)
{
    utf16_input in;
    in.ctrl_z_ends = ctrl_z_ends;
    const std::string text = read_pieces(in, reads);
    return text + end_pieces(in);
}

bool is_surrogate(char16_t u) { return u >= 0xd800 && u < 0xe000; }

bool pair_at(std::u16string_view units, std::size_t i)
{
    return units[i] >= 0xd800 && units[i] < 0xdc00 && i + 1 < units.size() &&
           units[i + 1] >= 0xdc00 && units[i + 1] < 0xe000;
}

// Unicode's table of well-formed UTF-8: for each range of first bytes, the range of each next.
struct utf8_form {
    unsigned char first_low, first_high;
    std::size_t length;
    unsigned char next[3][2];
};
constexpr utf8_form forms[] = {
    {0x00, 0x7f, 1, {}},
    {0xc2, 0xdf, 2, {{0x80, 0xbf}}},
    {0xe0, 0xe0, 3, {{0xa0, 0xbf}, {0x80, 0xbf}}},
    {0xe1, 0xec, 3, {{0x80, 0xbf}, {0x80, 0xbf}}},
    {0xed, 0xed, 3, {{0x80, 0x9f}, {0x80, 0xbf}}},
    {0xee, 0xef, 3, {{0x80, 0xbf}, {0x80, 0xbf}}},
    {0xf0, 0xf0, 4, {{0x90, 0xbf}, {0x80, 0xbf}, {0x80, 0xbf}}},
    {0xf1, 0xf3, 4, {{0x80, 0xbf}, {0x80, 0xbf}, {0x80, 0xbf}}},
    {0xf4, 0xf4, 4, {{0x80, 0x8f}, {0x80, 0xbf}, {0x80, 0xbf}}},
};

// What writing `bytes` must give, worked out apart from the conversion: the table splits them
// into characters, which iconv converts, and maximal subparts of a form, each U+FFFD; a form cut
// at the end is held.
written expected_writing(std::string_view bytes)
{
    written all;
    while (!bytes.empty()) {
        const auto first = static_cast<unsigned char>(bytes[0]);
        std::size_t matched = 1, length = 0;
        for (const utf8_form& form : forms) {
            if (first < form.first_low || first > form.first_high)
                continue;
            length = form.length;
            while (matched < length && matched < bytes.size() &&
                   static_cast<unsigned char>(bytes[matched]) >= form.next[matched - 1][0] &&
                   static_cast<unsigned char>(bytes[matched]) <= form.next[matched - 1][1])
                ++matched;
        }
        if (matched == bytes.size() && matched < length) {
            all.held = bytes;
            break;
        }
        std::u16string units = length == 1 ? std::u16string(1, first) : u"\xfffd";
        if (matched == length && length > 1 && !iconv_utf16(bytes.substr(0, matched), units))
            fail("iconv rejects a well-formed character");
        all.units += units == u"\n" ? u"\r\n" : units;
        bytes.remove_prefix(matched);
    }
    return all;
}

// `text` up to its end of input: the first Ctrl-Z at a line's start.
std::string up_to_ctrl_z(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size() && !(text[end] == '\x1a' && (end == 0 || text[end - 1] == '\n')))
        ++end;
    return std::string(text.substr(0, end));
}

// What reading `units` must give, worked out apart from the conversion: lone surrogates as
// U+FFFD, then through iconv, and up to the end of input if Ctrl-Z ends it.
std::string expected_reading(std::u16string_view units, bool ctrl_z_ends)
{
    std::u16string paired;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (pair_at(units, i))
            paired += units.substr(i++, 2);
        else
            paired += is_surrogate(units[i]) ? u'\xfffd' : units[i];
    }
    std::string utf8;
    if (!iconv_utf8(paired, utf8))
        fail("iconv rejects UTF-16 without lone surrogates");
    return ctrl_z_ends ? up_to_ctrl_z(utf8) : utf8;
}

void check_writing(const std::string& bytes, unsigned seed)
{
    const written whole = write_all({bytes});
    if (write_all(pieces(bytes, seed)) != whole)
        fail("UTF-8 written in pieces gives other units");
    for (std::size_t i = 0; i < whole.units.size(); i += 1 + pair_at(whole.units, i))
        if (is_surrogate(whole.units[i]) && !pair_at(whole.units, i))
            fail("a lone surrogate written");
    if (whole != expected_writing(bytes))
        fail("UTF-8 written gives other units than the table and iconv");
    std::u16string valid;
    if (!iconv_utf16(bytes, valid))
        return;
    // Written, a line end is CR LF, and so it comes back.
    std::string lines;
    for (const char c : bytes)
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto reads = pieces(whole.units, seed >> 4);
    if (read_all(reads, false) != lines)
        fail("valid UTF-8 does not come back through UTF-16");
    if (read_all(reads, true) != up_to_ctrl_z(lines))
        fail("valid UTF-8 does not come back through UTF-16 up to a Ctrl-Z");
}

void check_reading(const std::u16string& units, unsigned seed, bool ctrl_z_ends)
{
    const std::string whole = read_all({units}, ctrl_z_ends);
    if (read_all(pieces(units, seed), ctrl_z_ends) != whole)
        fail("UTF-16 read in pieces gives other UTF-8");
    std::u16string valid;
    if (!iconv_utf16(whole, valid))
        fail("invalid UTF-8 read");
    if (whole != expected_reading(units, ctrl_z_ends))
        fail("UTF-16 read gives other UTF-8 than iconv");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned seed = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    check_writing(bytes, seed);
    check_reading(from_little_endian(bytes), seed, seed & 1);
    return 0;
}
