#include "results.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <ostream>

#include "hints.hpp"  // kept_length
#include "unicode.hpp"

namespace {

// A line of output built in place: the results of one drop fit in it many times over.
class line_builder {
public:
    void put(std::string_view text)
    {
        text.copy(end_, text.size());
        end_ += text.size();
    }
    void put(char c) { *end_++ = c; }
    // As the stream's default format would, which to_chars gives exactly and without a locale.
    void put_result(double value)
    {
        end_ = std::to_chars(end_, std::end(line_), value, std::chars_format::general,
                             result_digits).ptr;
    }
    // The shortest text that reads back as the same double, as 18.6 or 1e-05.
    void put_shortest(table_reading reading) { end_ = shortest_text(reading.value, reading.typed, end_); }
    void put(long long number) { end_ = std::to_chars(end_, std::end(line_), number).ptr; }
    void write(std::ostream& out) const { ::put(out, {line_, static_cast<std::size_t>(end_ - line_)}); }

private:
    char line_[512];
    char* end_ = line_;

public:
    static constexpr std::size_t room = sizeof line_;
};

constexpr std::size_t longest_label(const labels& texts)
{
    return std::max({texts.voltage.size(), texts.time.size(), texts.electric_charge.size(),
                     texts.number.size(), texts.electron.size()});
}

// The most a result takes (-1.23457e-308), and a count (-2147483648), a line number and a
// reading's shortest text.
constexpr std::size_t result_room = 13, count_room = 11, line_number_room = 20, reading_room = 32;
static_assert(3 * std::max(longest_label(gbk_labels), longest_label(utf8_labels)) + 2 * result_room +
                      count_room + 3 <= line_builder::room,
              "a drop's results must fit the line they are built in");
static_assert(line_number_room + 2 * reading_room + 2 * result_room + count_room + 6 <= line_builder::room,
              "a drop's row must fit the line it is built in");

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

void put(std::ostream& out, std::string_view text)
{
    const auto size = static_cast<std::streamsize>(text.size());
    if (out && out.rdbuf()->sputn(text.data(), size) != size)
        out.setstate(std::ios::badbit);
}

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

std::string result_text(double value, int digits)
{
    char text[32];  // -1.23457e-308, and more digits
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::general, digits).ptr};
}

std::string shortest_text(double value)
{
    char text[32];
    return {text, std::to_chars(text, std::end(text), value).ptr};
}

void write_result(std::ostream& out, const labels& texts, const charge_result& result)
{
    line_builder line;
    line.put(texts.electric_charge);
    line.put_result(result.electric_charge);
    line.put('\n');
    line.put(texts.number);
    line.put(static_cast<long long>(result.number));
    line.put('\n');
    line.put(texts.electron);
    line.put_result(result.electron);
    line.put('\n');
    line.write(out);
}

void write_row(std::ostream& out, std::string_view file_cell, long long line_number,
               table_reading voltage, table_reading time, const charge_result& result)
{
    line_builder line;
    const auto put_result = [&](double value) {
        if (std::isnan(value))
            line.put("nan");
        else
            line.put_result(value);
    };
    const std::size_t first = first_column(!file_cell.empty());
    for (std::size_t i = first; i < column_names.size(); ++i) {
        if (i > first)
            line.put(',');
        switch (static_cast<column>(i)) {
        case column::file: ::put(out, file_cell); break;  // first, and of any length
        case column::line: line.put(line_number); break;
        case column::voltage: line.put_shortest(voltage); break;
        case column::time: line.put_shortest(time); break;
        case column::electric_charge: put_result(result.electric_charge); break;
        case column::number: line.put(static_cast<long long>(result.number)); break;
        case column::electron: put_result(result.electron); break;
        case column::count: break;
        }
    }
    line.put('\n');
    line.write(out);
}

// A decimal without an exponent of at most 15 significant digits is told apart from every other
// such by the double it reads as; so its digits are the shortest, and only their place is to be
// chosen, as to_chars chooses it: fixed notation unless scientific is shorter.
char* shortest_text(double value, std::string_view typed, char* out)
{
    const bool negative = !typed.empty() && typed[0] == '-';
    std::string_view number = typed.substr(!typed.empty() && (typed[0] == '-' || typed[0] == '+'));
    const std::size_t point = std::min(number.find('.'), number.size());
    char digits[kept_length];
    std::size_t count = 0;
    bool plain = number.size() < kept_length - 1;  // not cut short; a second point is no digit
    for (std::size_t i = 0; plain && i < number.size(); ++i) {
        if (i != point && is_digit(number[i]))
            digits[count++] = number[i];
        else
            plain = i == point;
    }
    // The digits, without their outer zeros, are those of a whole number times 10^power.
    std::size_t first = 0;
    while (first < count && digits[first] == '0')
        ++first;
    std::size_t last = count;
    while (last > first && digits[last - 1] == '0')
        --last;
    const std::size_t n = last - first;
    if (!plain || n == 0 || n > 15)
        return std::to_chars(out, out + 32, value).ptr;
    const int power = static_cast<int>(point) - static_cast<int>(last);
    const int exponent = power + static_cast<int>(n) - 1;  // of the first digit
    const int fixed = power >= 0 ? static_cast<int>(n) + power
                      : static_cast<int>(n) + power > 0 ? static_cast<int>(n) + 1 : 2 - power;
    const int exponent_size = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientific = static_cast<int>(n) + (n > 1) + 2 + exponent_size;
    // A whole number beyond 15 digits is written in fixed notation with all the digits of the
    // double, which its typed text does not give.
    if (fixed <= scientific && power >= 0 && static_cast<int>(n) + power > 15)
        return std::to_chars(out, out + 32, value).ptr;
    const std::string_view d(digits + first, n);
    if (negative)
        *out++ = '-';
    if (fixed <= scientific) {
        if (power >= 0) {
            out = std::copy(d.begin(), d.end(), out);
            out = std::fill_n(out, power, '0');
        } else if (static_cast<int>(n) + power > 0) {
            const auto whole = static_cast<std::size_t>(static_cast<int>(n) + power);
            out = std::copy(d.begin(), d.begin() + whole, out);
            *out++ = '.';
            out = std::copy(d.begin() + whole, d.end(), out);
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
    return std::to_chars(out, out + 4, magnitude).ptr;
}
