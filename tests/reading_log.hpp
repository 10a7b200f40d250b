#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <iterator>
#include <sstream>
#include <string>

#include "readings.hpp"

// What the drop's rules make of an input, in short, for the readings' tables of cases.

inline std::string at(const piece& p)
{
    char text[32];
    return std::string(text, std::to_chars(text, std::end(text), p.value).ptr) + '@' + std::to_string(p.line);
}

// A refusal in short: "no WORD@LINE", "crowded@LINE xREADINGS", "lone@LINE", "two@LINE xREADINGS",
// "cells@LINE CELLS/NAMED", "empty@LINE", "remark WORD@LINE" or "unit WORD@LINE", then " lost@LINE"
// for a voltage lost with it, the line's hint, if any, and " drop" where it takes the drop.
inline std::string described(const refusal& why)
{
    const std::string line = '@' + std::to_string(why.line), count = " x" + std::to_string(why.count);
    const std::string word = why.word ? std::string(why.word->kept()) : std::string();
    std::string text;
    switch (why.what) {
    case refusal::kind::word: text = "no " + word + line; break;
    case refusal::kind::crowded: text = "crowded" + line + count; break;
    case refusal::kind::lone_reading: text = "lone" + line; break;
    case refusal::kind::two_readings: text = "two" + line + count; break;
    case refusal::kind::cells: text = "cells" + line + ' ' + std::to_string(why.count) + '/' + std::to_string(why.named); break;
    case refusal::kind::empty_cell: text = "empty" + line; break;
    case refusal::kind::remark: text = "remark " + word + line; break;
    case refusal::kind::wrong_unit: text = "unit " + word + line; break;
    case refusal::kind::time_first: text = "time first " + word + line; break;
    case refusal::kind::labels: text = "labels " + word + line; break;
    }
    constexpr const char* hints[] = {"", "", "", " unit", "", "", " swapped", " numbered", " heading", " remark", " labels"};
    static_assert(std::size(hints) == hint_count);
    return text + (why.voltage_line > 0 ? " lost@" + std::to_string(why.voltage_line) : "") +
           hints[static_cast<std::size_t>(why.suggested)] + (why.takes_drop ? " drop" : "");
}

// Reads `input` as the dialogue does, into what came of it: "VOLTAGE@LINE TIME@LINE" for each drop
// taken, a refusal as described(), and at the end "end", or "lost" where the input ended before a
// voltage's time.
inline std::string read_all(const std::string& input, bool by_lines)
{
    std::istringstream in(input);
    std::ostringstream out;
    word_reader words{.in = *in.rdbuf(), .out = out, .cursor = {false, false}};
    drop_rules r{.words = words, .by_lines = by_lines, .input = nullptr};
    std::string log;
    piece voltage, time;
    for (bool waits = false;;) {
        refusal why;
        const outcome got = waits ? read_time(r, voltage, time, why) : read_voltage(r, voltage, time, why);
        switch (got) {
        case outcome::ended: return log + (waits ? "lost" : "end");
        case outcome::refused:
            log += described(why) + " | ";
            EXPECT_TRUE(drop_line(r));
            waits = waits && !why.takes_drop;
            break;
        case outcome::voltage: waits = true; break;
        case outcome::drop:
            log += at(voltage) + ' ' + at(time) + " | ";
            waits = false;
            break;
        }
    }
}
