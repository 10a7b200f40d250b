#include "table.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <ostream>

#include "output.hpp"
#include "platform.hpp"
#include "shown_word.hpp"
#include "sinks.hpp"

namespace {

// The table's columns, in order: the header holds their names, and a row their values.
// A class's files have the first, `file`; standard input read alone has not.
enum class column { file, line, voltage, time, electric_charge, number, electron, count };
constexpr std::array<std::string_view, static_cast<std::size_t>(column::count)> column_names{
    "file", "line", "voltage", "time", "electric_charge", "number", "electron"};

constexpr std::size_t first_column(bool file_column)
{
    return static_cast<std::size_t>(file_column ? column::file : column::line);
}
static_assert(std::ranges::none_of(column_names, &std::string_view::empty), "every column has a name");

}  // namespace

std::string table_header(bool file_column)
{
    std::string header;
    for (std::size_t i = first_column(file_column); i < column_names.size(); ++i)
        header.append(header.empty() ? "" : ",").append(column_names[i]);
    return header + '\n';
}

std::string table_cell(std::string_view name)
{
    std::string cell(name);
    // A spreadsheet takes a cell that begins so for a formula, which could run a command: a
    // leading ' keeps it text. Standard input's - is no formula.
    if (name != "-" && !name.empty() && std::string_view("=+-@\t\r").find(name[0]) != name.npos)
        cell.insert(0, 1, '\'');
    if (cell.find_first_of(",\"\r\n") == cell.npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell)
        quoted.append(c == '"' ? 2 : 1, c);
    return quoted + '"';
}

bool table_sink::begin(bool files, std::ostream&)
{
    put(to_.out, table_header(files));
    return true;
}

void table_sink::begin_input(const input_name& name)
{
    // In the character set that a spreadsheet opens a CSV file in.
    if (!name.alone)
        cell_ = table_cell(shown_name(name.given, name.typed_in, charset_of(text_file_codeset())));
}

// A drop's row, for a drop that can be one: its file's cell unless that is empty, the line of its voltage, its readings as
// read and its results as the dialogue writes them, but for a not-a-number's sign, which a
// spreadsheet would not read.
void table_sink::drop(const drop_read& read, word_reader& place)
{
    if (!is_counted(read.result))
        return;  // not a drop's charge, and said so
    start_line(place);
    line_builder line(to_.out);
    const auto put_result = [&](double value) {
        if (std::isnan(value))
            line.put("nan");
        else
            line.put_result(value);
    };
    const auto put_reading = [&](const piece& p) {
        const std::string_view typed = p.word.whole() ? p.word.kept() : std::string_view();
        line.put_written(32, [&](char* at, char* end) { return shortest_text(p.value, typed, at, end); });
    };
    const std::size_t first = first_column(!cell_.empty());
    for (std::size_t i = first; i < column_names.size(); ++i) {
        if (i > first)
            line.put(',');
        switch (static_cast<column>(i)) {
        case column::file: line.put(cell_); break;
        case column::line: line.put(read.voltage.line); break;
        case column::voltage: put_reading(read.voltage); break;
        case column::time: put_reading(read.time); break;
        case column::electric_charge: put_result(read.result.electric_charge); break;
        case column::number: line.put(static_cast<long long>(read.result.number)); break;
        case column::electron: put_result(read.result.electron); break;
        case column::count: break;
        }
    }
    line.put('\n');
    line.finish();
}

// A decimal without an exponent of at most 15 significant digits is told apart from every other
// such by the double it reads as; so its digits are the shortest, and only their place is to be
// chosen, as to_chars chooses it: fixed notation unless scientific is shorter.
char* shortest_text(double value, std::string_view typed, char* out, char* end)
{
    const number_scan scan = scan_number(typed);
    if (scan.length != typed.size() || scan.at > number_scan::part::fraction || scan.mantissa == 0 ||
        scan.significant > 15)
        return std::to_chars(out, end, value).ptr;
    // The significant digits, without the zeros after them, are those of a whole number times
    // 10^power.
    std::uint64_t whole = scan.mantissa;
    int power = -static_cast<int>(scan.places);
    for (; whole % 10 == 0; whole /= 10)
        ++power;
    char digits[20];
    const auto n = static_cast<std::size_t>(std::to_chars(digits, std::end(digits), whole).ptr - digits);
    const bool negative = scan.negative;
    const int exponent = power + static_cast<int>(n) - 1;  // of the first digit
    const int fixed = power >= 0 ? static_cast<int>(n) + power
                      : static_cast<int>(n) + power > 0 ? static_cast<int>(n) + 1 : 2 - power;
    const int exponent_size = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientific = static_cast<int>(n) + (n > 1) + 2 + exponent_size;
    // A whole number beyond 15 digits is written in fixed notation with all the digits of the
    // double, which its typed text does not give.
    if (fixed <= scientific && power >= 0 && static_cast<int>(n) + power > 15)
        return std::to_chars(out, end, value).ptr;
    if (negative + std::min(fixed, scientific) > end - out)
        return std::to_chars(out, end, value).ptr;  // which says so where it does not fit either
    const std::string_view d(digits, n);
    if (negative)
        *out++ = '-';
    if (fixed <= scientific) {
        if (power >= 0) {
            out = std::copy(d.begin(), d.end(), out);
            out = std::fill_n(out, power, '0');
        } else if (static_cast<int>(n) + power > 0) {
            const auto before_point = static_cast<std::size_t>(static_cast<int>(n) + power);
            out = std::copy(d.begin(), d.begin() + before_point, out);
            *out++ = '.';
            out = std::copy(d.begin() + before_point, d.end(), out);
        } else {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, -power - static_cast<int>(n), '0');
            out = std::copy(d.begin(), d.end(), out);
        }
        return out;
    }
    *out++ = d[0];
    if (n > 1) {
        *out++ = '.';
        out = std::copy(d.begin() + 1, d.end(), out);
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        *out++ = '0';
    return std::to_chars(out, end, magnitude).ptr;
}
