#include "results.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <ostream>

#include "number.hpp"

namespace {

// The stream's default precision for a double, in its %g style.
constexpr int significant_digits = 6;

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
                             significant_digits).ptr;
    }
    // The shortest text that reads back as the same double, as 18.6 or 1e-05.
    void put_shortest(table_reading reading) { end_ = shortest_text(reading.value, reading.typed, end_); }
    void put(long long number) { end_ = std::to_chars(end_, std::end(line_), number).ptr; }
    void write(std::ostream& out) const { out.write(line_, end_ - line_); }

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

}  // namespace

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

void write_row(std::ostream& out, long long line_number, table_reading voltage, table_reading time,
               const charge_result& result)
{
    line_builder line;
    const auto put_result = [&](double value) {
        if (std::isnan(value))
            line.put("nan");
        else
            line.put_result(value);
    };
    line.put(line_number);
    line.put(',');
    line.put_shortest(voltage);
    line.put(',');
    line.put_shortest(time);
    line.put(',');
    put_result(result.electric_charge);
    line.put(',');
    line.put(static_cast<long long>(result.number));
    line.put(',');
    put_result(result.electron);
    line.put('\n');
    line.write(out);
}
