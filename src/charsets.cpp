#include "charsets.hpp"

#include "unicode.hpp"

namespace {

bool in_range(unsigned byte, unsigned low, unsigned high) { return byte >= low && byte <= high; }

word_character utf8_character_at(std::string_view rest)
{
    const utf8_character c = decode_utf8(rest);
    if (c.status != utf8_status::valid)
        return {0, true, false};
    const bool control = c.code < 0x20 || (c.code >= 0x7f && c.code <= 0x9f);
    return {c.length, control || is_invisible(c.code), is_full_width(c.code), c.code};
}

// GB18030's four-byte forms of invisible characters, by their index (the forms count up from
// 81 30 81 30, at U+0080, through the characters that GBK has no two bytes for).
bool gb18030_invisible(unsigned index)
{
    static constexpr unsigned ranges[][2] = {
        {32, 32},       {42, 42},       {1278, 1278},   {5474, 5474},   {5872, 5872},
        {7906, 7921},   {7935, 7942},   {7985, 7990},   {7992, 8001},   {39012, 39043},
        {39263, 39263}, {39418, 39419},
    };
    for (const auto& [low, high] : ranges)
        if (index >= low && index <= high)
            return true;
    // Beyond the BMP the forms count the code points from U+10000 on.
    return index >= 189000 && is_invisible(0x10000 + (index - 189000));
}

// The code points of the GB characters that the hints look for: full-width forms and CJK
// punctuation, and the characters of the units and of the words that ask to stop. Row A3 is
// full-width ASCII but for its yen sign and its macron.
char32_t gb_code_point(unsigned code)
{
    if (in_range(code, 0xa3a1, 0xa3fd) && code != 0xa3a4)
        return 0xff01 + (code - 0xa3a1);
    static constexpr struct {
        unsigned gb;
        char32_t code;
    } known[] = {
        {0xa1a1, 0x3000}, {0xa1a2, 0x3001}, {0xa1a3, 0x3002}, {0xa1ab, 0xff5e}, {0xa1e7, 0xff04},
        {0xb7fc, U'\u4f0f'}, {0xccd8, U'\u7279'}, {0xc3eb, U'\u79d2'}, {0xbac1, U'\u6beb'},  // 伏特秒毫
        {0xcdcb, U'\u9000'}, {0xb3f6, U'\u51fa'}, {0xbde1, U'\u7ed3'}, {0xcaf8, U'\u675f'},  // 退出结束
    };
    for (const auto& [gb, point] : known)
        if (gb == code)
            return point;
    return 0;
}

// GB2312 (EUC-CN) has two-byte characters of bytes A1 to FE, and leaves 80 to 9F to the C1
// controls. GBK widens their range; GB18030 adds four-byte forms, which begin at U+0080, so that
// the first 32 of them are the C1 controls.
word_character gb_character_at(std::string_view rest, charset set)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
    if (rest.size() < 2)
        return {0, true, false};
    const bool two_bytes =
        set == charset::gb2312
            ? in_range(at(0), 0xa1, 0xf7) && in_range(at(1), 0xa1, 0xfe)
            : in_range(at(0), 0x81, 0xfe) && (in_range(at(1), 0x40, 0x7e) || in_range(at(1), 0x80, 0xfe));
    if (two_bytes) {
        const unsigned code = at(0) << 8 | at(1);
        const char32_t point = gb_code_point(code);
        return {2, code == 0xa1a1, is_full_width(point), point};
    }
    if (set != charset::gb18030 || rest.size() < 4 || !in_range(at(1), 0x30, 0x39) ||
        !in_range(at(2), 0x81, 0xfe) || !in_range(at(3), 0x30, 0x39))
        return {0, true, false};
    const unsigned index = (at(0) - 0x81) * 12600u + (at(1) - 0x30) * 1260u +
                           (at(2) - 0x81) * 10u + (at(3) - 0x30);
    // The four-byte forms of U+0080 to U+FFFF, and those of U+10000 to U+10FFFF.
    if (index > 39419 && (index < 189000 || index > 1237575))
        return {0, true, false};
    return {4, index < 32 || gb18030_invisible(index), false};
}

}  // namespace

word_character character_at(std::string_view rest, charset set)
{
    const auto lead = static_cast<unsigned char>(rest[0]);
    if (lead < 0x80)
        return {1, lead < 0x20 || lead == 0x7f, false, lead};
    switch (set) {
    case charset::utf8:
        return utf8_character_at(rest);
    case charset::ascii:
        return {0, true, false};
    default:
        return gb_character_at(rest, set);
    }
}
