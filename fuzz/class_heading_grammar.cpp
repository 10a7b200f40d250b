#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "class_table_grammar.hpp"
#include "table.hpp"

// A column heading: a voltage's column, a time's or more, passed-over ones, named with units and
// indexes and in any order; its names apart by blanks, or by commas or semicolons and quoted as
// RFC 4180 has it.

namespace {

constexpr std::string_view voltage_names[] = {"U", "u", "V", "v", "voltage", "Voltage", "VOLTAGE", "电压", "平衡电压"};
constexpr std::string_view voltage_units[] = {"", "", "/V", "(V)", "（V）", "[V]", "/伏", "(伏)", "(伏特)", "/v"};
constexpr std::string_view time_names[] = {"t", "T", "time", "Time", "时间", "下落时间"};
constexpr std::string_view time_indexes[] = {"", "1", "2", "3", "_1", "_2", "12"};
constexpr std::string_view time_units[] = {"", "", "/s", "(s)", "（s）", "[s]", "/秒", "(秒)", "/S"};
constexpr std::string_view passed_names[] = {"序号", "编号", "No", "No.", "NO", "drop", "Drop", "油滴", "n", "N",
                                             "电子数", "电荷数", "q", "Q", "电荷", "q/C", "q(C)", "备注", "note",
                                             "Note", "remark"};
constexpr std::string_view own_names[] = {"file", "line", "electric_charge", "number", "electron", "FILE", "Line"};
constexpr std::string_view wrong_voltage_units[] = {"/kV", "(mV)", "/mv", "(千伏)", "/毫伏"};
constexpr std::string_view wrong_time_units[] = {"/ms", "(min)", "/min", "(分)", "/分钟", "(h)", "/小时", "(μs)"};

std::string name_of(choices& pick, column c, bool spaced, bool wrong)
{
    std::string name;
    const std::string space = spaced && pick.pick(3) == 2 ? " " : "";
    switch (c) {
    case column::voltage:
        name = pick.one_of(voltage_names);
        return name + space + std::string(wrong ? pick.one_of(wrong_voltage_units) : pick.one_of(voltage_units));
    case column::time:
        name = pick.one_of(time_names);
        name += pick.one_of(time_indexes);
        return name + space + std::string(wrong ? pick.one_of(wrong_time_units) : pick.one_of(time_units));
    case column::passed: return std::string(pick.one_of(passed_names));
    case column::own: return std::string(pick.one_of(own_names));
    }
    return name;
}

std::size_t word_count(std::string_view line)
{
    std::size_t count = 0;
    for (std::size_t at = line.find_first_not_of(" \t"); at != line.npos; at = line.find_first_not_of(" \t", at)) {
        ++count;
        at = line.find_first_of(" \t", at);
    }
    return count;
}

}  // namespace

std::string cell(choices& pick, const table& t, std::string_view content, bool apart)
{
    if (t.separator == 0)
        return std::string(content);
    const bool must = content.find_first_of(std::string{t.separator, '"', '\r', '\n'}) != content.npos ||
                      content.find_first_of(" \t") == 0 || content.find_last_of(" \t") + 1 == content.size();
    std::string text = apart && pick.pick(4) == 3 ? blanks(pick, false) : "";
    if (must || pick.pick(3) == 2) {
        text += '"';
        for (const char c : content)
            text.append(c == '"' ? 2 : 1, c);
        text += '"';
    } else {
        text += content;
    }
    return text + (apart && pick.pick(4) == 3 ? blanks(pick, false) : "");
}

// The heading's line; false where it names a reading in another unit.
bool heading(choices& pick, class_file& file, table& t)
{
    const bool wrong = pick.pick(16) == 15;
    constexpr char separators[] = {0, ',', ';', ','};
    t.separator = pick.one_of(separators);
    std::vector<column> kinds = {column::voltage, column::time};
    for (unsigned more = pick.pick(3); more > 0; --more)
        kinds.push_back(column::time);
    for (unsigned more = pick.pick(3); more > 0; --more)
        kinds.push_back(column::passed);
    for (unsigned more = pick.pick(3); more > 0; --more)
        kinds.push_back(column::own);
    for (std::size_t i = kinds.size(); i > 1; --i)  // in any order
        std::swap(kinds[i - 1], kinds[pick.pick(static_cast<unsigned>(i))]);
    t.columns = kinds;
    const std::size_t wrong_column = pick.pick(2);  // of the voltage's or the first time's
    std::vector<std::string> names;
    std::size_t readings = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const bool reading = kinds[i] == column::voltage || kinds[i] == column::time;
        names.push_back(name_of(pick, kinds[i], t.separator != 0, wrong && reading && readings++ == wrong_column));
        if (reading)
            t.needed = i + 1;
    }
    // The names as cells, blanks around them where `apart`, and after each separator `after`;
    // U+3000 between them only where `ideographic`.
    const auto joined = [&](bool apart, std::string_view after, bool ideographic = !held_back.ideographic_heading) {
        std::string line;
        for (std::size_t i = 0; i < names.size(); ++i)
            line += (i == 0                ? ""
                     : t.separator != 0 ? t.separator + std::string(after)
                                        : blanks(pick, ideographic)) +
                    cell(pick, t, names[i], apart);
        return line;
    };
    std::string line = joined(true, "");
    if (held_back.many_heading_words && word_count(line) > 16)
        line = joined(false, "");
    if (held_back.long_heading_word && !words_fit(line))
        line = joined(false, " ");
    if (!words_fit(line))  // names joined by U+3000 alone, past the length of a word read whole
        line = joined(false, " ", false);
    if (wrong)
        file.refused.push_back(file.text.size());
    file.text += line;
    end_line(pick, file, false);
    return !wrong;
}

// The program's own table, as --csv writes it: with the file's column or without.
bool own_heading(choices& pick, class_file& file, table& t)
{
    const bool files = pick.pick(2);
    t.columns = {column::own, column::voltage, column::time, column::own, column::own, column::own};
    if (files)
        t.columns.insert(t.columns.begin(), column::own);
    t.separator = ',';
    t.needed = files ? 4 : 3;
    std::string header = table_header(files);
    header.pop_back();  // its line end, as an editor may have changed it
    for (std::size_t at = 0; held_back.long_heading_word && (at = header.find(',', at)) != header.npos;)
        header.insert(++at, " ");
    file.text += header;
    end_line(pick, file, false);
    return true;
}

