// The least work that writes what the dialogue writes for a file of good readings, as the
// benchmark's floor: the whole input read at once, from_chars, the same formula, to_chars into
// one buffer and one write. It stops at the first word that is no number, as the yardstick does.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "charge.hpp"
#include "labels.hpp"

namespace {

// Grows by doubling; realloc can move a large block by remapping its pages rather than copying
// them, and nothing is zeroed first.
struct buffer {
    char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;

    // The end of what is held, with at least `n` bytes free after it.
    char* room(std::size_t n)
    {
        if (capacity - size < n) {
            capacity = std::max(2 * capacity, size + n);
            data = static_cast<char*>(std::realloc(data, capacity));
            if (data == nullptr)
                std::abort();
        }
        return data + size;
    }
};

// A drop's five labels, its two results (-1.23457e-308 at the longest), its count (-2147483648)
// and three line ends.
constexpr std::size_t drop_room = gbk_labels.voltage.size() + gbk_labels.time.size() +
                                  gbk_labels.electric_charge.size() + gbk_labels.number.size() +
                                  gbk_labels.electron.size() + 2 * 13 + 11 + 3;

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int main()
{
    buffer input;
    for (;;) {
        char* const end = input.room(1 << 16);  // before reading the capacity that it may grow
        const ssize_t n = read(0, end, input.capacity - input.size);
        if (n <= 0)
            break;
        input.size += static_cast<std::size_t>(n);
    }

    const char* in = input.data;
    const char* const in_end = in + input.size;
    const auto next_reading = [&](double& value) {
        while (in != in_end && is_space(*in))
            ++in;
        const auto [end, error] = std::from_chars(in, in_end, value);
        in = end;
        return error == std::errc{};
    };

    buffer output;
    char* out = nullptr;
    const auto put = [&](std::string_view text) { out += text.copy(out, text.size()); };
    // As the stream's default format for a double: %g's six significant digits.
    const auto put_result = [&](double value) {
        out = std::to_chars(out, output.data + output.capacity, value, std::chars_format::general,
                            6).ptr;
        *out++ = '\n';
    };
    for (double voltage, time;; output.size = static_cast<std::size_t>(out - output.data)) {
        out = output.room(drop_room);
        put(gbk_labels.voltage);
        if (!next_reading(voltage))
            break;
        put(gbk_labels.time);
        if (!next_reading(time))
            break;
        const charge_result result = compute_charge(voltage, time);
        put(gbk_labels.electric_charge);
        put_result(result.electric_charge);
        put(gbk_labels.number);
        out = std::to_chars(out, output.data + output.capacity, result.number).ptr;
        *out++ = '\n';
        put(gbk_labels.electron);
        put_result(result.electron);
    }
    output.size = static_cast<std::size_t>(out - output.data);

    for (const char* p = output.data; p != output.data + output.size;) {
        const ssize_t n = write(1, p, static_cast<std::size_t>(output.data + output.size - p));
        if (n < 0)
            return 1;
        p += n;
    }
}
