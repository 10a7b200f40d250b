#!/usr/bin/env python3
"""Writes src/digits.inc, the decimal digits of every script, from the Unicode Character Database:
the code points of the general category Nd, ASCII's and the full-width ones among them. A word
with one of them is no word of a heading, as a drop's line typed in another script's digits is not.

usage: digits.py [--check] [--data DIR]
--check writes nothing and fails if the file in the tree is not what it would write.
DIR holds UnicodeData.txt and DerivedCoreProperties.txt; by default /usr/share/unicode, from
Debian's package unicode-data.
"""

import sys

from escaped_characters import generated, main, read, with_category


def table(data):
    digits = with_category(read(data, "UnicodeData.txt"), "Nd".__eq__)
    return generated(data, "The general category Nd", digits)


if __name__ == "__main__":
    sys.exit(main(__doc__, "digits.inc", table))
