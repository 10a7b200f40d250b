#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "charsets.hpp"

// What a word that is no plain number may still say of a reading, as students write them: a
// label (U=263, 电压：200, the prompts' own 平衡电压voltage=), a unit (105V, 14.8s, 200伏), the
// full-width forms of a Chinese input method (１１９, ２７．３); and what a heading's column names
// say. No I/O: the line's rules sit above.

// Which reading a label, a unit or a column names.
enum class reading_name { none, voltage, time };

// A unit after a reading: volts, seconds, or one scaled or otherwise wrong for either (mV, kV,
// ms, min), which no reading may carry.
enum class unit_kind { none, volt, second, scaled };

// One part of a word: in this order, each of them optional but not all, a label, a sign (= : ：
// ＝), a number and a unit. "V" alone is the unit; followed by a sign, it is the voltage's label.
struct word_part {
    reading_name label = reading_name::none;
    bool sign = false;
    bool has_number = false;
    std::string number;  // the number's text in ASCII, the full-width forms read as theirs
    unit_kind unit = unit_kind::none;
};

// The parts of `word`, typed in `set`, split where it holds an ideographic space (U+3000): at most
// `room` of them, in `parts`. Returns how many; 0 where any part is none of these forms (a word
// such as 好, 1.2.3, 18。6, 200,20 or 20mVx), where there are more than `room`, or where the word
// is longer than 128 bytes; `parts` then holds nothing of use. A number is the stream's grammar
// (number_scan), complete, and whole: nothing but a unit may follow it.
std::size_t read_parts(std::string_view word, charset set, word_part* parts, std::size_t room);

// What a heading's word or cell names.
enum class column_kind {
    voltage,    // U, V, voltage, 电压, 平衡电压, with a unit in volts or none
    time,       // t, time, 时间, 下落时间, with a unit in seconds or none, and with an index
    own,        // one of this program's table's other columns, passed over whatever it holds
    passed,     // a drop number, a count, a charge or a remark, passed over where it holds a number
    wrong_unit, // a voltage or a time in another unit: U/kV, U(mV), t/ms, t/min
    unknown,    // anything else: the line is no column heading
};

// What `name`, typed in `set`, names as a column; blanks around it do not count, and （V） is (V).
// A unit after the name is /V, (V) or [V]; only q, of the columns passed over, may carry one.
column_kind column_named(std::string_view name, charset set);
