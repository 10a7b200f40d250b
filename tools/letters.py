#!/usr/bin/env python3
"""Writes src/letters.inc, the letters of every script, from the Unicode Character Database: the
code points of the general categories Lu, Ll, Lt, Lm and Lo. Combining marks (Mn, Mc, Me) are no
letters: a word of a heading must hold a letter besides any marks, wherever they stand.

usage: letters.py [--check] [--data DIR]
--check writes nothing and fails if the file in the tree is not what it would write.
DIR holds UnicodeData.txt and DerivedCoreProperties.txt; by default /usr/share/unicode, from
Debian's package unicode-data.
"""

import sys

from escaped_characters import generated, main, read, with_category


def table(data):
    letters = with_category(read(data, "UnicodeData.txt"), lambda category: category.startswith("L"))
    return generated(data, "The general categories Lu, Ll, Lt, Lm and Lo", letters)


if __name__ == "__main__":
    sys.exit(main(__doc__, "letters.inc", table))
