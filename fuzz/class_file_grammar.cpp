#include "class_file_grammar.hpp"
#include "charge.hpp"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

// A student's file of lines of words: a drop a line, or a reading a line, after what comes before
// the readings; or a table, after its heading.

namespace {

// Words of a heading that names no column, so that the line is passed over, as a title is.
constexpr std::string_view title_words[] = {"Millikan", "oil", "drops", "experiment", "data", "readings",
                                            "实验数据", "密立根油滴实验", "第三组"};
// No time name: a title that names the time before the voltage refuses the lines below it.
constexpr std::string_view column_words[] = {"voltage", "电压", "No"};

void title_line(choices& pick, class_file& file)
{
    std::string line(pick.one_of(title_words));
    for (unsigned words = pick.pick(4); words > 0; --words) {
        line += blanks(pick, false);
        line += pick.pick(3) == 2 ? pick.one_of(column_words) : pick.one_of(title_words);
    }
    file.text += line;
    file.typed_alike = false;
    end_line(pick, file, false);
}

// A line refused whole, which costs no drop but its own, where each line holds a drop: one
// reading, three, a remark after the time, a word that is no reading, labels mixed or twice, a
// unit of the other reading or a scaled one.
constexpr std::string_view refused_drop_lines[] = {
    "200", "U=200", "1 200 20", "200 20 30 40", "200 20 好", "200 20 作废", "abc 20", "200 abc", "200,20",
    "200 20V", "200s 20", "200mV 20", "200 20ms", "U=200 20", "200 t=20", "U=200 U=20", "t=20 t=20",
    "18。6 20", "200 1.2.3", "２００，２０", "200、20", "=200 20",
};

void drop_line(choices& pick, class_file& file)
{
    const std::size_t at = file.text.size();
    const bool labelled = pick.pick(3) == 2;
    const bool time_first = labelled && pick.pick(2);
    const bool wide = pick.pick(2);
    const std::string before = pick.pick(4) == 3 ? blanks(pick, true) : "";
    const reading_kind first_kind = time_first ? reading_kind::time : reading_kind::voltage;
    const reading_kind second_kind = time_first ? reading_kind::voltage : reading_kind::time;
    reading_made voltage, time;
    std::string line;
    for (int tried = 0; tried == 0 || try_again(pick, voltage.value, time.value, tried - 1); ++tried) {
        const reading_made first = reading_on_line(pick, first_kind, labelled, wide);
        const reading_made second = reading_on_line(pick, second_kind, labelled, wide, time_first);
        voltage = time_first ? second : first;
        time = time_first ? first : second;
        line = before + first.text + blanks(pick, true) + second.text;
        if (!words_fit(line)) {  // no word is read that is too long to show whole: then plainly
            voltage = number_typed(pick, false);
            time = number_typed(pick, false);
            line = voltage.text + ' ' + time.text;
        }
    }
    file.text += line;
    file.drops.push_back({.voltage = voltage.value, .time = time.value, .at = at, .said_at = at});
    file.typed_alike &= !time_first;
    end_line(pick, file, pick.pick(4) == 3);
}

void refused_line(choices& pick, class_file& file, std::string_view line)
{
    file.refused.push_back(file.text.size());
    file.text += line;
    file.typed_alike = false;
    end_line(pick, file, false);
}

void drop_a_line(choices& pick, class_file& file)
{
    drop_line(pick, file);
    while (pick.left()) {
        maybe_empty_line(pick, file);
        if (pick.pick(6) == 5)
            refused_line(pick, file, pick.one_of(refused_drop_lines));
        else
            drop_line(pick, file);
    }
}

// A reading alone on its line; false where its words would be too long to read whole, or where
// a time `tried` before would make no drop with `voltage` and is tried again.
bool reading_line(choices& pick, class_file& file, reading_kind kind, double& value, double voltage = 0,
                  int tried = tries)
{
    const bool labelled = pick.pick(3) == 2;
    const reading_made made = reading_on_line(pick, kind, labelled, pick.pick(2));
    const std::string line = (pick.pick(4) == 3 ? blanks(pick, true) : "") + made.text;
    if (!words_fit(line) || try_again(pick, voltage, made.value, tried))
        return false;
    file.text += line;
    value = made.value;
    end_line(pick, file, pick.pick(4) == 3);
    return true;
}

// A line refused where a reading is a line: two readings, which take a voltage before them along;
// or, where a time is awaited, a word that is no reading or is the voltage's, which leaves the
// voltage waiting for the next line's.
constexpr std::string_view two_reading_lines[] = {"200 20", "U=200 t=20", "20 s 30 s"};
constexpr std::string_view no_time_lines[] = {"abc", "好", "1.2.3", "20V", "20ms", "U=20", "电压：20", "20,5", "２０。５"};

void reading_a_line(choices& pick, class_file& file)
{
    // The first line with a reading holds one: so the file is laid out.
    for (bool laid_out = false; !laid_out || pick.left();) {
        maybe_empty_line(pick, file);
        if (laid_out && pick.pick(8) == 7)
            refused_line(pick, file, pick.one_of(two_reading_lines));
        drop_made drop{.at = file.text.size()};
        if (!reading_line(pick, file, reading_kind::voltage, drop.voltage))
            continue;
        laid_out = true;
        maybe_empty_line(pick, file);
        const unsigned refused = pick.pick(8);
        if (refused == 6)
            refused_line(pick, file, pick.one_of(no_time_lines));
        if (refused == 7) {
            refused_line(pick, file, pick.one_of(two_reading_lines));
            continue;
        }
        drop.said_at = file.text.size();
        for (int tried = 0; !reading_line(pick, file, reading_kind::time, drop.time, drop.voltage, tried); ++tried) {
        }
        file.drops.push_back(drop);
    }
}

}  // namespace

void end_line(choices& pick, class_file& file, bool comment)
{
    constexpr std::string_view comments[] = {"# ok", "#好", "# 200 20", "#", "# U=200 t=20"};
    if (comment)
        file.text += blanks(pick, false) + std::string(pick.one_of(comments));
    constexpr std::string_view ends[] = {"\n", "\r\n", "\r"};
    std::string_view end = pick.one_of(ends);
    if (end.front() == '\n' && file.text.ends_with('\r'))  // an empty line, not the CR's LF
        end = "\r";
    file.text += end;
}

void maybe_empty_line(choices& pick, class_file& file)
{
    switch (pick.pick(8)) {
    case 5:
    case 6:
        file.text += pick.pick(2) ? blanks(pick, false) : "";
        end_line(pick, file, false);
        break;
    case 7:
        file.text += blanks(pick, false);
        end_line(pick, file, true);
        break;
    }
}

class_file make_class_file(choices& pick)
{
    class_file file;
    const bool last_ended = pick.pick(3) > 0;  // else the last line ends with the file
    for (unsigned lines = pick.pick(4); lines > 0; --lines) {
        maybe_empty_line(pick, file);
        if (pick.pick(2))
            title_line(pick, file);
    }
    // A word that is no reading before the first line with readings, which leaves the file's
    // layout to that line, and a heading still to come.
    constexpr std::string_view no_readings[] = {"abc 20", "200,20", "1.2.3 20", "２００，２０", "18。6"};
    if (pick.pick(8) == 7)
        refused_line(pick, file, pick.one_of(no_readings));
    switch (pick.pick(4)) {
    case 0: drop_a_line(pick, file); break;
    case 1: reading_a_line(pick, file); break;
    default:
        write_table(pick, file);
        file.typed_alike = false;
    }
    if (!last_ended && file.text.ends_with('\n'))
        file.text.pop_back();
    if (!last_ended && file.text.ends_with('\r'))
        file.text.pop_back();
    return file;
}

std::string clean_file(const std::vector<drop_made>& drops)
{
    std::string clean;
    for (const drop_made& drop : drops) {
        char line[64];
        std::snprintf(line, sizeof line, "%.17g %.17g\n", drop.voltage, drop.time);
        clean += line;
    }
    return clean;
}

bool makes_a_drop(double voltage, double time)
{
    const std::int32_t number = compute_charge(voltage, time).number;
    return number != 0 && number != std::numeric_limits<std::int32_t>::min();
}

long long line_at(std::string_view text, std::size_t at)
{
    long long line = 1;
    for (std::size_t i = 0; i < at; ++i)
        line += text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'));
    return line;
}
