#include "forms.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "enum_names.hpp"
#include "platform.hpp"

inline void PrintTo(column_kind kind, std::ostream* os)
{
    static constexpr const char* names[] = {"voltage", "time", "own", "passed", "wrong_unit", "unknown"};
    *os << "column_kind::" << names[static_cast<int>(kind)];
}

namespace {

// A word's parts in short: U or t for a label, = for a sign, [the number's text], then V, s or
// scaled for a unit; parts apart by " | ", and "refused" for none.
std::string parts_of(const std::string& word, charset set, std::size_t room)
{
    word_part parts[8];
    const std::size_t count = read_parts(word, set, parts, room);
    std::string shown;
    for (std::size_t i = 0; i < count; ++i) {
        const word_part& part = parts[i];
        shown += i > 0 ? " | " : "";
        shown += part.label == reading_name::voltage ? "U" : part.label == reading_name::time ? "t" : "";
        shown += part.sign ? "=" : "";
        shown += part.has_number ? "[" + part.number + "]" : "";
        static constexpr const char* units[] = {"", "V", "s", "scaled"};
        shown += units[static_cast<int>(part.unit)];
    }
    return count == 0 ? "refused" : shown;
}

// The bytes of a UTF-8 row in GBK, as a GBK file holds them, which any set of the GB family reads.
// GBK, not GB18030: wine has no GB18030 of its own.
std::string in_gbk(const std::string& utf8)
{
    std::string gbk;
    EXPECT_TRUE(utf8_to_gb("GBK", utf8, gbk)) << utf8;
    return gbk;
}

// A UTF-8 row with no GBK form: bytes that are no UTF-8, characters beyond GBK, or no bytes.
constexpr bool utf8_only = false;

}  // namespace

// Each UTF-8 row is read again in GBK's bytes; the rows written in them tie that to the bytes
// themselves, not only to the system's converter.
TEST(forms, the_parts_of_a_word_and_the_words_that_must_stay_refused)
{
    const struct {
        std::string word;
        std::string expected;
        charset set = charset::utf8;
        std::size_t room = 4;
        bool in_gbk_too = true;
    } cases[] = {
        // Labels, before a sign or alone; V alone is the volt.
        {"U=263", "U=[263]"}, {"u=263", "U=[263]"}, {"V=263", "U=[263]"}, {"v:263", "U=[263]"},
        {"VOLTAGE:263.5", "U=[263.5]"}, {"U", "U"}, {"V", "V"}, {"v", "V"}, {"T", "t"},
        {"time=20", "t=[20]"}, {"电压", "U"}, {"电压：200", "U=[200]"}, {"平衡电压＝２６３", "U=[263]"},
        {"平衡电压voltage", "U"}, {"平衡电压voltage=", "U="}, {"平衡电压voltage=263.5", "U=[263.5]"}, {"时间", "t"},
        {"下落时间：１８．６秒", "t=[18.6]s"}, {"下落时间time=18.6", "t=[18.6]"}, {"U=263V", "U=[263]V"}, {"U=", "U="},
        {"V=", "U="}, {"下落时间time", "t"}, {"t=20s", "t=[20]s"}, {"U:263伏", "U=[263]V"},
        // A sign alone or first.
        {"=", "="}, {"：", "="}, {"＝", "="}, {"=263", "=[263]"}, {"：200", "=[200]"}, {"=+5", "=[+5]"},
        // Numbers, their full-width forms read as ASCII; a sign before one is the number's.
        {"１１９", "[119]"}, {"２７．３", "[27.3]"}, {"＋５", "[+5]"}, {"－５", "[-5]"}, {"-5", "[-5]"},
        {"１ｅ５", "[1e5]"}, {"２Ｅ－３", "[2E-3]"}, {"263.", "[263.]"}, {".5", "[.5]"},
        // Units after a number, or alone.
        {"105V", "[105]V"}, {"200伏", "[200]V"}, {"200伏特", "[200]V"}, {"14.8S", "[14.8]s"},
        {"18.6秒", "[18.6]s"}, {"20s", "[20]s"}, {"1e5s", "[1e5]s"}, {"秒", "s"}, {"伏", "V"},
        {"20mV", "[20]scaled"}, {"20MV", "[20]scaled"}, {"1.5kV", "[1.5]scaled"}, {"200毫伏", "[200]scaled"},
        {"2千伏", "[2]scaled"}, {"20ms", "[20]scaled"}, {"20MS", "[20]scaled"}, {"2min", "[2]scaled"},
        {"1h", "[1]scaled"}, {"20us", "[20]scaled"}, {"20\u03bcs", "[20]scaled"},
        {"20\u00b5s", "[20]scaled", charset::utf8, 4, utf8_only},
        {"20毫秒", "[20]scaled"}, {"3分", "[3]scaled"}, {"3分钟", "[3]scaled"},
        {"1小时", "[1]scaled"}, {"ms", "scaled"},
        // Pieces between ideographic spaces; empty ones are none.
        {"U=　263", "U= | [263]"}, {"U＝263　t＝18.6", "U=[263] | t=[18.6]"}, {"　　263　", "[263]"},
        {"263　　20", "[263] | [20]"}, {"U=263　V", "U=[263] | V"},
        {"U　=　263", "U | = | [263]"},
        {"263　20　30", "[263] | [20] | [30]", charset::utf8, 3},
        {"263　20　30", "refused", charset::utf8, 2},
        {"　263　", "[263]", charset::utf8, 1},
        {"", "refused", charset::utf8, 4, utf8_only}, {"　", "refused"}, {"U=263V　好", "refused"},
        // Refused: a guess at any of these could make a wrong drop.
        {"好", "refused"}, {"abc", "refused"}, {"1.2.3", "refused"}, {"1..2", "refused"},
        {"200,20", "refused"}, {"18。6", "refused"}, {"１８。６", "refused"}, {"１８，６", "refused"},
        {"18、6", "refused"}, {"20mVx", "refused"}, {"263VV", "refused"}, {"20sec", "refused"},
        {"U263", "refused"}, {"V263", "refused"}, {"t263", "refused"}, {"电压200", "refused"},
        {"U==3", "refused"}, {"U:=3", "refused"}, {"=U", "refused"}, {"263=", "refused"},
        {"U=V", "refused"},  // a unit only after a number
        {"=V", "refused"}, {"1e", "refused"}, {"2e", "refused"}, {"5eV", "refused"}, {"2e+s", "refused"},
        {"1e5e", "refused"}, {".", "refused"}, {"-", "refused"}, {"+", "refused"}, {"U=-", "refused"},
        {"=.", "refused"}, {"e", "refused"}, {"m", "refused"},
        {"Ｕ＝２６３", "refused"},  // only a number's full-width forms are read as ASCII
        {"２６３Ｖ", "refused"},
        {"263\u2212", "refused", charset::utf8, 4, utf8_only},  // a minus sign
        {"U=" + std::string(60, '1'), "U=[" + std::string(60, '1') + "]"},
        {"U=" + std::string(1000, '1'), "refused"},
        // Bytes: GBK's, read in the GB family, and bytes that are no character.
        {"\xb5\xe7\xd1\xb9\xa3\xba\xa3\xb2\xa3\xb0\xa3\xb0", "U=[200]", charset::gb18030},  // 电压：２００
        {"\xa3\xb1\xa3\xb0\xa3\xb5\xb7\xfc", "[105]V", charset::gbk},                       // １０５伏
        {"\xa3\xb1\xa3\xb8\xa1\xa3\xa3\xb6", "refused", charset::gb18030},                  // １８。６
        {"\xb5\xe7\xd1\xb9", "refused", charset::utf8, 4, utf8_only},  // 电压 in GBK, read as UTF-8
        {"263\x80", "refused", charset::gb18030},
        {"263\xff", "refused", charset::utf8, 4, utf8_only},
        {"U=263", "U=[263]", charset::ascii},
        {"\xef\xbc\x91", "refused", charset::ascii},
        // A word of 128 bytes is read; one longer is refused.
        {"U=" + std::string(126, '1'), "U=[" + std::string(126, '1') + "]"}, {"U=" + std::string(127, '1'), "refused"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parts_of(c.word, c.set, c.room), c.expected) << c.word;
        if (c.set == charset::utf8 && c.in_gbk_too) {
            EXPECT_EQ(parts_of(in_gbk(c.word), charset::gb18030, c.room), c.expected) << c.word << " in GBK";
        }
    }
}

TEST(forms, what_a_column_heading_names)
{
    using enum column_kind;
    const struct {
        std::string name;
        column_kind expected;
        charset set = charset::utf8;
        bool in_gbk_too = true;
    } cases[] = {
        {"U", voltage}, {"v", voltage}, {"Voltage", voltage}, {"电压", voltage}, {"平衡电压", voltage},
        {"U/V", voltage}, {"U(V)", voltage}, {"U（V）", voltage}, {"U[v]", voltage}, {"U/伏", voltage},
        {"电压(伏)", voltage}, {"平衡电压/伏特", voltage}, {"voltage (V)", voltage}, {" \tU/V\t ", voltage},
        {"t", time}, {"time", time}, {"时间", time}, {"下落时间", time}, {"t/s", time}, {"t（S）", time},
        {"时间/秒", time}, {"t1", time}, {"t_2", time}, {"时间3", time}, {"time_10", time}, {"t_2(s)", time},
        {"file", own}, {"line", own}, {"electric_charge", own}, {"number", own}, {"electron", own},
        {"序号", passed}, {"编号", passed}, {"No", passed}, {"No.", passed}, {"drop", passed}, {"油滴", passed},
        {"n", passed}, {"电子数", passed}, {"电荷数", passed}, {"q", passed}, {"电荷", passed}, {"备注", passed},
        {"note", passed}, {"remark", passed},
        // A charge's unit, in letters, is passed over with it: only q's.
        {"q/C", passed}, {"q(C)", passed}, {"电荷/C", unknown}, {"q/(1e-19C)", unknown},
        // A reading in another unit.
        {"U/kV", wrong_unit}, {"U(mV)", wrong_unit}, {"U/MV", wrong_unit}, {"电压/毫伏", wrong_unit},
        {"U/s", wrong_unit}, {"t/ms", wrong_unit}, {"t/min", wrong_unit}, {"t(V)", wrong_unit},
        {"t1/ms", wrong_unit}, {"时间/分钟", wrong_unit},
        // No column: the line is a plain heading.
        {"Group", unknown}, {"Zhang", unknown}, {"速度", unknown}, {"U1", unknown}, {"U_1", unknown},
        {"t/", unknown}, {"t_", unknown}, {"t_s", unknown}, {"t1x", unknown}, {"U(V", unknown},
        {"U(V]", unknown}, {"U/V)", unknown}, {"U()", unknown}, {"U/x", unknown}, {"U/V/V", unknown},
        {"t/sec", unknown}, {"(V)", unknown}, {"电压U/V", unknown}, {"Ｕ/V", unknown}, {"\"U\"", unknown},
        {"263", unknown}, {"", unknown, charset::utf8, utf8_only}, {"  ", unknown},
        // Bytes: GBK's, read in the GB family, and bytes that are no character.
        {"\xb5\xe7\xd1\xb9\xa3\xa8V\xa3\xa9", voltage, charset::gb18030},  // 电压（V）
        {"\xca\xb1\xbc\xe4/\xc3\xeb", time, charset::gbk},                // 时间/秒
        {"\xca\xb1\xbc\xe4/\xba\xc1\xc3\xeb", wrong_unit, charset::gb18030}, // 时间/毫秒
        {"\xb5\xe7\xd1\xb9", unknown, charset::utf8, utf8_only},          // read as UTF-8
        {"U/V", voltage, charset::ascii},
        // The prompts' own labels name no column; a unit after a name comes after a bracket or a slash.
        {"平衡电压voltage", unknown}, {"下落时间time", unknown}, {"tms", unknown}, {"Umv", unknown}, {"t1s", unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(column_named(c.name, c.set), c.expected) << c.name;
        if (c.set == charset::utf8 && c.in_gbk_too) {
            EXPECT_EQ(column_named(in_gbk(c.name), charset::gb18030), c.expected) << c.name << " in GBK";
        }
    }
}
