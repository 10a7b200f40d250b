// The least work that writes what the dialogue writes for a file of good readings, as the
// benchmark's floor, in constant memory as oil_drop is: the input read in fixed chunks,
// from_chars, the same formula, to_chars into a fixed buffer written out when full. It stops at
// the first word that is no number, as the yardstick does, and at a word longer than a chunk.
#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "charge.hpp"
#include "labels.hpp"

namespace {

constexpr std::size_t chunk = 1 << 16;

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The input in chunks. Numbers are parsed only up to the chunk's last space, so that none is cut
// in two; the word after it is carried to the front for the next read.
struct input {
    char data[chunk];
    const char* next = data;   // what is parsed next
    const char* whole = data;  // the end of whole words
    char* end = data;          // the end of what is read
    bool at_end = false;

    // Reads until a whole word follows `next`, or to the end. False at the end of the input,
    // and where one word fills the chunk.
    bool refill()
    {
        const std::size_t kept = static_cast<std::size_t>(end - whole);
        std::memmove(data, whole, kept);
        next = data;
        whole = data;
        end = data + kept;
        while (whole == data && !at_end) {
            if (end == data + chunk)
                return false;
            const ssize_t n = read(0, end, static_cast<std::size_t>(data + chunk - end));
            if (n <= 0) {
                at_end = true;
                whole = end;
                break;
            }
            char* const read_from = end;
            end += n;
            for (char* p = end; p != read_from; --p)
                if (is_space(p[-1])) {
                    whole = p;
                    break;
                }
        }
        return whole != data;
    }

    bool next_reading(double& value)
    {
        for (;;) {
            while (next != whole && is_space(*next))
                ++next;
            if (next != whole)
                break;
            if (at_end || !refill())
                return false;
        }
        const auto [stop, error] = std::from_chars(next, whole, value);
        next = stop;
        return error == std::errc{};
    }
};

// A drop's five labels, its two results (-1.23457e-308 at the longest), its count (-2147483648)
// and three line ends.
constexpr std::size_t drop_room = gbk_labels.voltage.size() + gbk_labels.time.size() +
                                  gbk_labels.electric_charge.size() + gbk_labels.number.size() +
                                  gbk_labels.electron.size() + 2 * 13 + 11 + 3;

struct output {
    char data[chunk];
    char* end = data;
    bool failed = false;

    void flush()
    {
        for (const char* p = data; p != end && !failed;) {
            const ssize_t n = write(1, p, static_cast<std::size_t>(end - p));
            failed = n < 0;
            p += failed ? 0 : n;
        }
        end = data;
    }

    // Room for a whole drop, so that nothing within one checks for space.
    void make_room()
    {
        if (static_cast<std::size_t>(data + chunk - end) < drop_room)
            flush();
    }

    void put(std::string_view text) { end += text.copy(end, text.size()); }

    // As the stream's default format for a double: %g's six significant digits.
    void put_result(double value)
    {
        end = std::to_chars(end, data + chunk, value, std::chars_format::general, 6).ptr;
        *end++ = '\n';
    }

    void put_count(std::int32_t count)
    {
        end = std::to_chars(end, data + chunk, count).ptr;
        *end++ = '\n';
    }
};

input in;
output out;

}  // namespace

int main()
{
    for (double voltage, time;;) {
        out.make_room();
        out.put(gbk_labels.voltage);
        if (!in.next_reading(voltage))
            break;
        out.put(gbk_labels.time);
        if (!in.next_reading(time))
            break;
        const charge_result result = compute_charge(voltage, time);
        out.put(gbk_labels.electric_charge);
        out.put_result(result.electric_charge);
        out.put(gbk_labels.number);
        out.put_count(result.number);
        out.put(gbk_labels.electron);
        out.put_result(result.electron);
    }
    out.flush();
    return out.failed ? 1 : 0;
}
