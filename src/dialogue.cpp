#include "output.hpp"
#include "sinks.hpp"

// A drop's results after their labels, a line each, right after the time's prompt where nothing
// was echoed.
void dialogue_sink::drop(const drop_read& read, word_reader& place)
{
    line_builder line(to_.out);
    line.put(results_[0]);
    line.put_result(read.result.electric_charge);
    line.put('\n');
    line.put(results_[1]);
    line.put(static_cast<long long>(read.result.number));
    line.put('\n');
    line.put(results_[2]);
    line.put_result(read.result.electron);
    line.put('\n');
    line.finish();
    place.cursor.wrote_line();
}
