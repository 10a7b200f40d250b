#!/usr/bin/env python3
"""Every file that the developers' guide names exists: the guide cannot drift from the tree.

A path is a word in backticks that begins with one of the tree's top folders (`src/number.*`,
`bench/floor.cpp`, `fuzz/corpus/TARGET/`), and, in a row of the layout table whose first column
is a folder (`tests/`), a file name in backticks there, taken in that folder (`*_test.cpp`).
A `*` is a glob, which must match at least one file; a word in capitals is a placeholder, and
stands for any one name. Paths under build/, which the build makes, are not the tree's.

usage: developers_paths.py [GUIDE]   (default: doc/developers.md beside this test)"""

import glob
import os
import re
import sys

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FEWEST = 20  # the guide names more: fewer found means its markup changed under this test
FILE_NAME = re.compile(r"[\w.*-]+\.[\w*]+")


def named_paths(guide):
    folders = [name for name in os.listdir(TOP)
               if os.path.isdir(os.path.join(TOP, name)) and name not in ("build", ".git")]
    starts = tuple(folder + "/" for folder in folders)
    paths = []
    for line in guide.split("\n"):
        spans = re.findall(r"`([^`]+)`", line)
        paths += [word for span in spans for word in span.split() if word.startswith(starts)]
        row = re.match(r"\| `([^`]+/)` \|", line)
        if row:
            paths += [row.group(1) + span for span in spans[1:] if FILE_NAME.fullmatch(span)]
    return paths


def missing(path):
    placeholders_any = re.sub(r"\b[A-Z][A-Z_]*[A-Z]\b", "*", path)
    return not any(glob.glob(os.path.join(TOP, p)) for p in (path, placeholders_any))


def main():
    guide_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(TOP, "doc", "developers.md")
    with open(guide_path, encoding="utf-8") as f:
        paths = named_paths(f.read())
    absent = sorted({path for path in paths if missing(path)})
    for path in absent:
        print(f"{guide_path} names {path}, which matches no file of the tree", file=sys.stderr)
    if len(paths) < FEWEST:
        print(f"{guide_path}: only {len(paths)} paths found, fewer than {FEWEST}", file=sys.stderr)
        return 1
    print(f"{len(set(paths))} paths named, {len(absent)} missing")
    return 1 if absent else 0


if __name__ == "__main__":
    sys.exit(main())
