// Times power_three_halves against the C library's pow(f, 1.5) on the fall-time terms f of
// realistic drops (5 to 25 s), and says how many results differ in their last bits.
// usage: bench/power.sh
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "charge.hpp"

namespace {

template <class power>
double nanoseconds_a_call(const std::vector<double>& terms, power raise, double& sum)
{
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 5; ++round)
        for (const double f : terms)
            sum += raise(f);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / (5.0 * static_cast<double>(terms.size()));
}

}  // namespace

int main()
{
    std::vector<double> terms;
    unsigned long long x = 1;  // Park and Miller's generator
    for (int i = 0; i < 1000000; ++i) {
        x = x * 16807 % 2147483647;
        const double time = 5 + 20 * static_cast<double>(x) / 2147483647;
        terms.push_back((0.0253 * std::sqrt(time) + 1.0) * time);
    }
    // The least of runs taken in turn, as other work on the machine only adds time.
    double sum = 0, library = 1e9, rounded = 1e9;
    for (int run = 0; run < 7; ++run) {
        library = std::min(library, nanoseconds_a_call(terms, [](double f) { return std::pow(f, 1.5); }, sum));
        rounded = std::min(rounded, nanoseconds_a_call(terms, power_three_halves, sum));
    }
    long differing = 0;
    for (const double f : terms)
        differing += std::pow(f, 1.5) != power_three_halves(f);
    std::printf("pow(f, 1.5)            %.1f ns a call\n", library);
    std::printf("power_three_halves(f)  %.1f ns a call\n", rounded);
    std::printf("%ld of %zu results differ (checksum %g)\n", differing, terms.size(), sum);
    return 0;
}
