#!/usr/bin/env python3
"""Each document a user reads names every output option and every field of the summary, as the
program has them: a new option or field that its documents leave out fails here. And each
README shows a teacher's three commands, the table of drops, the class's table and the picture,
within its first 80 lines, where a newcomer finds them.

The options are those of `output_options` (src/arguments.hpp), the fields the English names of
the summary's labels (`utf8_labels`, src/labels.hpp). A manual page's `\\-` is a -."""

import os
import re
import sys

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DOCUMENTS = ["README.md", "README.zh-CN.md", "doc/oil_drop.1.in", "doc/oil_drop.zh_CN.1.in",
             "doc/README-windows.txt.in"]


def read(path):
    with open(os.path.join(TOP, path), encoding="utf-8") as f:
        return f.read()


def names():
    options = re.findall(r'\{"(--[a-z-]+)", output_form::', read("src/arguments.hpp"))
    labels = read("src/labels.hpp")
    utf8 = labels[labels.index("utf8_labels = {"):]
    summary = utf8[utf8.index("{", utf8.index("{") + 1):]
    fields = re.findall(r'"([a-z_]+=)"', summary[:summary.index("}")])
    if len(options) < 3 or len(fields) < 9:
        sys.exit(f"found {options} and {fields}: the sources' markup changed under this test")
    return options + fields


TEACHER = ["oil_drop --csv *.txt > ", "oil_drop --csv --summary *.txt > ", "oil_drop --svg *.txt > "]


def main():
    missing = [f"{path} does not name {name}" for path in DOCUMENTS
               for text in [read(path).replace("\\-", "-")] for name in names() if name not in text]
    missing += [f"{path} does not show {command!r} in its first 80 lines" for path in DOCUMENTS[:2]
                for command in TEACHER if command not in "\n".join(read(path).splitlines()[:80])]
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
