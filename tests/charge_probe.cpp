// Reads doubles as their bits in hexadecimal and writes what the computation makes of them, so
// that a script can hold every bit to an exact reference:
//   p BITS           ->  the bits of power_three_halves
//   c VOLTAGE TIME   ->  the bits of electric_charge, number, the bits of electron
#include "charge.hpp"

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace {

bool read_double(double& x)
{
    std::uint64_t bits = 0;
    if (std::scanf("%" SCNx64, &bits) != 1)
        return false;
    x = std::bit_cast<double>(bits);
    return true;
}

void write_bits(double x) { std::printf("%016" PRIx64, std::bit_cast<std::uint64_t>(x)); }

}  // namespace

int main()
{
    char what = 0;
    while (std::scanf(" %c", &what) == 1) {
        double voltage = 0, time = 0;
        if (what == 'p' && read_double(time)) {
            write_bits(power_three_halves(time));
        } else if (what == 'c' && read_double(voltage) && read_double(time)) {
            const charge_result result = compute_charge(voltage, time);
            write_bits(result.electric_charge);
            std::printf(" %" PRId32 " ", result.number);
            write_bits(result.electron);
        } else {
            return 2;
        }
        std::putchar('\n');
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
