#!/usr/bin/env python3
"""Prints the rows of the table in tests/summary_exact_test.cpp: for each set of drops, its mean,
standard deviation and standard error of `electron` computed exactly, in rational arithmetic, and
rounded once to the nearest double.

usage: summary_exact.py
Each set is runs of an electron (as the C++ literal, hexadecimal where its last bits matter) and
how many drops have it.
"""

from decimal import Decimal, getcontext
from fractions import Fraction

CASES = [
    # What compute_charge gives for 13.537102787820645 V 25 s and -30.269145232290086 V 15 s.
    ("two real drops a bit apart", [("0x1.70cb598766523p-63", 1), ("0x1.70cb598766524p-63", 1)]),
    # And for 200 V 20 s and 199.99999999999994 V 20 s.
    ("two real drops three bits apart", [("0x1.74e8d53c11d4ep-63", 1), ("0x1.74e8d53c11d51p-63", 1)]),
    # 1.6e-19 and its neighbours.
    ("a thousand drops that agree to the last bits",
     [("0x1.79ca10c924223p-63", 400), ("0x1.79ca10c924224p-63", 350), ("0x1.79ca10c924222p-63", 249),
      ("0x1.79ca10c924225p-63", 1)]),
    # 2.3e-19 and its neighbour: the sums' squares cancel to a part in a thousand.
    ("a drop far from a thousand that agree",
     [("0.9e-19", 1), ("0x1.0f893c1091f89p-62", 600), ("0x1.0f893c1091f8ap-62", 400)]),
    ("drops that spread", [("1.5619e-19", 1), ("1.64e-19", 1), ("1.58e-19", 1), ("1.71e-19", 1),
                           ("1.602e-19", 1), ("1.55e-19", 1), ("1.66e-19", 1)]),
    # The scale grows at the last drop, when the sums of the others' distances have rounded.
    ("drops that spread, then one farther",
     [("1.5619e-19", 1), ("1.64e-19", 300), ("1.58e-19", 300), ("1.602e-19", 300), ("3.1e-19", 1)]),
    ("equal drops", [("1.6e-19", 5)]),
    ("huge", [("1e300", 1), ("1.7e300", 1), ("1.3e300", 2)]),
    ("tiny", [("1e-300", 1), ("1.2e-300", 2), ("1.1e-300", 1)]),
    ("below the least normal double", [("3e-310", 1), ("5e-310", 2), ("4.4e-310", 1)]),
    ("from the tiny to the huge", [("1e-300", 1), ("1e300", 1), ("1.5e300", 1)]),
    ("from the huge to the tiny", [("1e300", 1), ("1e-300", 2)]),
    # The mean is the first drop's less nearly all of it: the sum of the distances rounded once
    # to a double would leave hundreds of units wrong.
    ("a huge drop, then a thousand tiny ones", [("1e300", 1), ("1e-300", 1000)]),
]


def exact(literal):
    return Fraction(float.fromhex(literal) if literal.startswith("0x") else float(literal))


def nearest(fraction):
    """The double nearest to a non-negative rational."""
    return float(fraction)  # Python's int division is correctly rounded


def nearest_root(fraction):
    """The double nearest to the square root of a non-negative rational, from 80 digits."""
    getcontext().prec = 80
    return float(str((Decimal(fraction.numerator) / Decimal(fraction.denominator)).sqrt()))


def row(name, runs):
    electrons = [(exact(e), count) for e, count in runs]
    n = sum(count for _, count in electrons)
    mean = sum(e * count for e, count in electrons) / n
    squares = sum((e - mean) ** 2 * count for e, count in electrons)
    drops = ", ".join(f"{{{e}, {count}}}" for e, count in runs)
    figures = (nearest(mean), nearest_root(squares / (n - 1)), nearest_root(squares / (n - 1) / n))
    return f'{{"{name}", {{{drops}}}, {", ".join(repr(f) for f in figures)}}},'


if __name__ == "__main__":
    for name, runs in CASES:
        print(row(name, runs))
