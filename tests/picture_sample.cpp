// Writes the picture of a small sample of drops on standard output, for picture_render.py:
// picture_sample english|chinese [empty]. Its drops' charges lie near whole multiples of 1.6e-19 C,
// one has a negative voltage, and the second file's name holds XML's special characters.
#include <cmath>
#include <cstring>
#include <iostream>

#include "picture.hpp"

namespace {

constexpr int sample_drops = 40;

// The voltage that balances a drop of `charge` coulombs falling for `time` seconds.
double voltage_for(double charge, double time)
{
    const double fall = (1 + 0.0253 * std::sqrt(time)) * time;
    return 6.636e-15 / (charge * std::pow(fall, 1.5));
}

void add(drop_picture& picture, drop_tally& total, long long line, double voltage, double time)
{
    const charge_result result = compute_charge(voltage, time);
    total.add(result);
    if (is_counted(result))
        picture.add(line, voltage, time, result);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "english") != 0 && std::strcmp(argv[1], "chinese") != 0))
        return 2;
    drop_picture picture;
    drop_tally total;
    if (argc < 3 || std::strcmp(argv[2], "empty") != 0) {
        picture.start_file("drops.txt");
        for (int i = 0; i < sample_drops; ++i) {
            if (i == sample_drops / 2)
                picture.start_file("a<b&c\"d'e>.txt");
            const int count = 1 + i % 6;
            const double time = 10 + (i * 7) % 20;
            const double charge = count * 1.6e-19 * (1 + 0.04 * std::sin(i));
            add(picture, total, 2 * i + 1, std::round(voltage_for(charge, time) * 10) / 10, time);
        }
        add(picture, total, 2 * sample_drops + 1, -250, 20);
        add(picture, total, 2 * sample_drops + 3, 500, 30);  // counts no charge: left out
    }
    write_picture(std::cout, picture, total, argv[1][0] == 'c' ? language::chinese : language::english);
    return std::cout.flush() ? 0 : 1;
}
