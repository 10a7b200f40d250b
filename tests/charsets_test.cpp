/*
 * Table-driven checks of how text in different character sets is recognised. One test maps the
 * names that systems report to a set, the next sends each GB set's own name back through that
 * mapping, and the last measures and classifies the character that begins a string of bytes. The
 * tests share no state, but the last depends on the converter at hand, so it asks a probe before
 * it runs the rows that need four-byte codes.
 */
#include "charsets.hpp"

#include <gtest/gtest.h>

#include <string>

#include "enum_names.hpp"
#include "platform.hpp"

namespace {

// The names that the systems give: glibc's CODESET, and Windows' ANSI code pages as "CP" and a number.
TEST(charsets, a_codeset_name_gives_its_set)
{
    // Case does not matter, and a name for neither UTF-8 nor a GB set, as CP1252 or even UTF-16,
    // gives ascii.
    const struct {
        const char* name;
        charset set;
    } cases[] = {
        {"UTF-8", charset::utf8},       {"utf8", charset::utf8},
        {"CP65001", charset::utf8},     {"UTF-16", charset::ascii},
        {"GB18030", charset::gb18030},  {"CP54936", charset::gb18030},
        {"GBK", charset::gbk},          {"cp936", charset::gbk},
        {"GB2312", charset::gb2312},    {"EUC-CN", charset::gb2312},
        {"CP1252", charset::ascii},     {"ANSI_X3.4-1968", charset::ascii},
        {"", charset::ascii},
    };
    for (const auto& c : cases)
        EXPECT_EQ(charset_of(c.name), c.set) << c.name;
}

TEST(charsets, each_gb_set_is_known_by_its_own_name)
{
    for (const charset set : {charset::gb2312, charset::gbk, charset::gb18030}) {
        EXPECT_TRUE(is_gb(set));
        // A round trip: codeset_name and charset_of have to agree, so a name changed in one alone
        // fails here.
        EXPECT_EQ(charset_of(codeset_name(set)), set);
    }
    EXPECT_FALSE(is_gb(charset::utf8));
    EXPECT_FALSE(is_gb(charset::ascii));
}

// GB18030's four-byte codes, which wine's code pages do not read.
bool reads_four_byte_codes()
{
    std::string converted;
    // Only whether the conversion succeeds counts; the converted text is dropped.
    return gb_to_utf8("GB18030", "\x81\x30\x81\x30", converted);
}

TEST(charsets, the_character_at_the_start_of_a_word)
{
    const bool four = true;
    // The expected values are length, valid, hidden, full width and code. A row that is not valid
    // is also hidden and has code 0, while its length still tells how many bytes go together: 2
    // for the cut UTF-8 E7 94, but 1 for the cut GB18030 81 30 81.
    const struct {
        std::string bytes;
        charset set;
        word_character expected;
        // Set only where a good result needs the converter; the last row has four bytes too, but
        // is refused either way.
        bool four_byte = false;
    } cases[] = {
        {"a2", charset::utf8, {1, true, false, false, U'a'}},
        {"\x1b[", charset::gb18030, {1, true, true, false, 0x1b}},
        {"\xc3\xa9", charset::utf8, {2, true, false, false, 0xe9}},
        {"\xef\xbc\x92", charset::utf8, {3, true, false, true, 0xff12}},       // ２
        {"\xe2\x80\x8b", charset::utf8, {3, true, true, false, 0x200b}},       // zero width space
        {"\xee\x80\x80", charset::utf8, {3, true, true, false, 0xe000}},       // private use
        {"\xc2\x9b", charset::utf8, {2, true, true, false, 0x9b}},             // C1 control
        {"\xff", charset::utf8, {1, false, true, false, 0}},
        {"\xe7\x94", charset::utf8, {2, false, true, false, 0}},               // cut
        {"\xb5\xe7", charset::gbk, {2, true, false, false, 0x7535}},           // 电
        {"\xa3\xb2", charset::gb18030, {2, true, false, true, 0xff12}},        // ２
        {"\xb5", charset::gb18030, {1, false, true, false, 0}},                // cut
        {"\x80", charset::gb18030, {1, false, true, false, 0}},
        {"\x81\x30\x81", charset::gb18030, {1, false, true, false, 0}},        // cut
        {"\xb5\xe7", charset::ascii, {1, false, true, false, 0}},
        {"\x81\x30\x81\x30", charset::gb18030, {4, true, true, false, 0x80}, four},
        {"\x95\x32\x82\x36", charset::gb18030, {4, true, false, false, 0x20000}, four},  // 𠀀,
        {"\x84\x31\xa5\x30", charset::gb18030, {4, false, true, false, 0}},    // past the BMP's codes
    };
    for (const auto& c : cases) {
        if (c.four_byte && !reads_four_byte_codes())
            continue;
        const word_character got = character_at(c.bytes, c.set);
        const word_character& e = c.expected;
        // One expectation over all the fields, so that a failure prints the whole result. std::hex
        // comes after the length because it stays set on the stream, and the cast is needed
        // because C++20 deletes writing a char32_t to a narrow stream.
        EXPECT_TRUE(got.length == e.length && got.valid == e.valid && got.hidden == e.hidden &&
                    got.full_width == e.full_width && got.code == e.code)
            << testing::PrintToString(c.bytes) << " in " << testing::PrintToString(c.set) << ": "
            << got.length << " bytes, valid " << got.valid << ", hidden " << got.hidden
            << ", full width " << got.full_width << ", U+" << std::hex << static_cast<unsigned>(got.code);
    }
}

}  // namespace
