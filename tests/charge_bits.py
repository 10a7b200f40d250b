"""Holds every bit of the computation to an exact reference: the power f^1.5 rounded once from its
exact value in integers, and the charge computed step by step in Python's doubles with it.

usage: charge_bits.py [--windows EMULATOR...] PROBE
PROBE is tests/charge_probe (under EMULATOR for the Windows build): it reads doubles as their bits
in hexadecimal and writes what power_three_halves and compute_charge make of them.
"""
import math
import random
import struct
import subprocess
import sys

REALISTIC = 1_000_000  # drops, of which the benchmark's first hundred thousand
RANDOM_BITS = 100_000  # drops of readings of random bits
POWERS = 1_000_000  # random doubles across the whole range, beside the ties and their neighbours


def bits_of(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def double_of(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def exact_power(f):
    """f^1.5 as pow(f, 1.5) gives it where it is not a positive finite number, and otherwise the
    exact square root of f³ rounded to the nearest double, ties to even."""
    if math.isnan(f) or (f < 0 and not math.isinf(f)):
        return math.nan
    if math.isinf(f):
        return math.inf
    if f == 0:
        return 0.0
    numerator, denominator = f.as_integer_ratio()
    exponent = -(denominator.bit_length() - 1)  # f = numerator · 2^exponent
    # Scaled by 4^64, so that the root has more bits than a double's whatever numerator's are.
    cube, cube_exponent = numerator**3 << 128, 3 * exponent - 128
    if cube_exponent % 2:
        cube, cube_exponent = cube * 2, cube_exponent - 1
    root = math.isqrt(cube)  # f^1.5 = (root + a fraction) · 2^half
    inexact = root * root != cube
    half = cube_exponent // 2
    last = max(root.bit_length() + half - 53, -1074)  # the exponent of the result's last bit
    shift = last - half
    kept, rest = root >> shift, root & ((1 << shift) - 1)
    midpoint = 1 << (shift - 1)
    if rest > midpoint or (rest == midpoint and (inexact or kept % 2)):
        kept += 1
    try:
        return math.ldexp(kept, last)
    except OverflowError:
        return math.inf


def quotient(a, b):
    """a / b as IEEE 754 divides, by zero too."""
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return a / b


def count_charges(q):
    x = q - 0.5 if q < 0 else q + 0.5
    if not -2147483649.0 < x < 2147483648.0:
        return -(2**31)
    return math.trunc(x)


def exact_charge(voltage, time):
    a = quotient(1.0, voltage) * 6.636e-15
    s = math.sqrt(time) if not time < 0 else math.nan
    f = (0.0253 * s + 1.0) * time
    charge = a * quotient(1.0, exact_power(f))
    number = count_charges(quotient(charge, 1.6e-19))
    return charge, number, quotient(charge, float(number))


def same(x, y):
    return bits_of(x) == bits_of(y) or (math.isnan(x) and math.isnan(y))


def benchmark_readings(n):
    """bench/instructions.sh's drops: Park and Miller's generator, printed as it prints them."""
    x, readings = 1, []
    for _ in range(n):
        x = x * 16807 % 2147483647
        voltage = 100 + 300 * x / 2147483647
        x = x * 16807 % 2147483647
        readings.append((float("%.1f" % voltage), float("%.2f" % (5 + 20 * x / 2147483647))))
    return readings


def crossing(f, reached):
    """The least double whose exact power has reached a value, searched from f near it."""
    if reached(exact_power(f)):
        while reached(exact_power(math.nextafter(f, 0))):
            f = math.nextafter(f, 0)
        return f
    while not reached(exact_power(f)):
        f = math.nextafter(f, math.inf)
    return f


def powers(rng):
    """Random doubles across the whole range; the exact ties n³ for odd n of 54-bit cubes, scaled
    by powers of 8, and their neighbours; the edges of overflow and underflow; special values."""
    values = [double_of(rng.getrandbits(64)) for _ in range(POWERS // 2)]  # of either sign
    values += [math.ldexp(1 + rng.random(), rng.randint(-720, 690)) for _ in range(POWERS // 2)]
    for n in range(208065, 262144, 2):
        for scale in (0, -40, 200, -500):
            f = math.ldexp(float(n * n), 2 * scale)
            values += [f, math.nextafter(f, 0), math.nextafter(f, math.inf)]
    # Where f^1.5 rounds to infinity, to 2^-1022 (the least normal), to 2^-1073 (from 1.5 times
    # the least double, its midpoint with the least but one) and to more than 0.
    edges = ((2.0 ** (2048 / 3), math.isinf), (2.0 ** (-2044 / 3), lambda x: x >= 2.0**-1022),
             (2.0 ** (-2150 / 3) * 3 ** (2 / 3), lambda x: x >= 2.0**-1073),
             (2.0 ** (-2150 / 3), lambda x: x > 0))
    for near, reached in edges:
        f = crossing(near, reached)
        for _ in range(60):
            f = math.nextafter(f, 0)
        for _ in range(120):
            values += [f, -f]
            f = math.nextafter(f, math.inf)
    return values + [0.0, -0.0, math.inf, -math.inf, math.nan, -1.0, 1.7976931348623157e308]


def readings(rng):
    drops = benchmark_readings(REALISTIC // 10)
    drops += [(rng.uniform(30, 700), rng.uniform(1, 80)) for _ in range(REALISTIC - len(drops))]
    drops += [(double_of(rng.getrandbits(64)), double_of(rng.getrandbits(64))) for _ in range(RANDOM_BITS)]
    # A quotient of 22.500000000000004, once counted 23 on Linux and 22 on Windows.
    return drops + [(3.3030872870926533, 56.91889016125912), (200.0, 20.0), (0.0, 20.0), (200.0, -0.0)]


def main():
    command = sys.argv[1:]
    if command[:1] == ["--windows"]:
        command = command[1:]
    rng = random.Random(20270105)
    values, drops = powers(rng), readings(rng)
    lines = ["p %x" % bits_of(f) for f in values] + ["c %x %x" % (bits_of(u), bits_of(t)) for u, t in drops]
    run = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=600)
    answers = run.stdout.split("\n")
    if run.returncode != 0 or len(answers) != len(lines) + 1:
        sys.exit(f"charge_bits.py: the probe failed ({run.returncode}): {run.stderr[-500:]}")
    faults = []
    for f, answer in zip(values, answers):
        if not same(double_of(int(answer, 16)), exact_power(f)):
            faults.append(f"f^1.5 of {f!r}: {double_of(int(answer, 16))!r} for {exact_power(f)!r}")
    for (u, t), answer in zip(drops, answers[len(values):]):
        charge, number, electron = answer.split()
        want = exact_charge(u, t)
        if not (same(double_of(int(charge, 16)), want[0]) and int(number) == want[1]
                and same(double_of(int(electron, 16)), want[2])):
            faults.append(f"drop {u!r} V {t!r} s: {charge} {number} {electron} for {want}")
    for fault in faults[:20]:
        print(fault)
    print(f"{len(values)} powers and {len(drops)} drops, {len(faults)} differing from the exact reference")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
