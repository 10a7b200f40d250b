#include "results.hpp"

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
};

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
