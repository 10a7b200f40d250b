/* The dialogue's work done the plain C way, as the benchmark's yardstick: scanf, the same
 * arithmetic, printf of the same texts, and fully buffered output flushed only at exit. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>

static int32_t count_charges(double quotient)
{
    const double x = quotient < 0.0 ? quotient - 0.5 : quotient + 0.5;
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return INT32_MIN;
    return (int32_t)x;
}

int main(void)
{
    static char buffer[1 << 16];
    setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    double voltage, time;
    for (;;) {
        printf("\xc6\xbd\xba\xe2\xb5\xe7\xd1\xb9" "voltage=");
        if (scanf("%lf", &voltage) != 1)
            return 0;
        printf("\xcf\xc2\xc2\xe4\xca\xb1\xbc\xe4" "time=");
        if (scanf("%lf", &time) != 1)
            return 1;
        double a = 1.0 / voltage;
        a = a * 6.636e-15;
        const double s = sqrt(time);
        double f = 0.0253 * s;
        f = f + 1.0;
        f = f * time;
        const double p = pow(f, 1.5);
        const double electric_charge = a * (1.0 / p);
        const int32_t number = count_charges(electric_charge / 1.6e-19);
        const double electron = electric_charge / (double)number;
        printf("\xb5\xe7\xba\xc9\xb5\xe7\xd1\xb9" "electric_charge=%g\n", electric_charge);
        printf("\xb5\xe7\xd7\xd3\xca\xfd" "number=%d\n", (int)number);
        printf("\xb5\xe7\xba\xc9\xd6\xb5" "electron=%g\n", electron);
    }
}
