import csv
import io
import math
import os
import tempfile
import unittest

import end_to_end_common as common
from end_to_end_common import ENV, run, written

COLUMNS = ["file", "files", "drops", "left_out", "messages", "mean_electron", "standard_deviation",
           "standard_error", "fitted_electron", "relative_error"]
FIGURES = [column for column in COLUMNS[2:] if column != "messages"]
# A class as students hand it in: drops, one that no drop can be, one forgotten reading, an empty
# file, a name with a comma and one a spreadsheet would take for a formula.
CLASS = {
    "a.txt": b"U/V t/s\n200 20\n150 15\n400 50\n",
    "b,c.txt": b"250 25\r\n236 18.6\r\n198\r\n",
    "e.txt": b"",
    "=x.txt": "电压 时间\n-312.5 9.8\n".encode("utf-8"),
}


def drop(voltage, time):
    """The drop's charge and count as the program computes them, by Python's own floats."""
    f = (0.0253 * math.sqrt(time) + 1.0) * time
    charge = 6.636e-15 / voltage / f ** 1.5
    quotient = charge / 1.6e-19
    number = int(quotient - 0.5) if quotient < 0 else int(quotient + 0.5)
    return charge, number


def expected_row(drops):
    """A file's figures, or all files', from its drops, by a two-pass computation."""
    counted = [(q, n) for q, n in drops if n != 0]
    row = {"drops": len(counted), "left_out": len(drops) - len(counted)}
    if counted:
        electrons = [q / n for q, n in counted]
        mean = sum(electrons) / len(electrons)
        row["mean_electron"] = mean
        row["fitted_electron"] = sum(n * q for q, n in counted) / sum(n * n for q, n in counted)
        row["relative_error"] = abs(mean - 1.602176634e-19) / 1.602176634e-19 * 100
        if len(counted) > 1:
            sd = math.sqrt(sum((e - mean) ** 2 for e in electrons) / (len(electrons) - 1))
            row["standard_deviation"], row["standard_error"] = sd, sd / math.sqrt(len(electrons))
    return row


class class_table(unittest.TestCase):
    """--csv --summary: a row a file with its summary, then one for all, for a teacher's
    spreadsheet; the figures those of an independent computation and of --summary."""

    def test_a_row_a_file_and_one_for_all(self):
        drops = {"a.txt": [drop(200, 20), drop(150, 15), drop(400, 50)],
                 "b,c.txt": [drop(250, 25), drop(236, 18.6)], "e.txt": [], "=x.txt": [drop(-312.5, 9.8)],
                 "missing.txt": []}
        messages = {"a.txt": 1, "b,c.txt": 1, "e.txt": 1, "=x.txt": 0, "missing.txt": 1}
        names = list(CLASS) + ["missing.txt"]  # a file that cannot be read has its row too
        with tempfile.TemporaryDirectory() as folder:
            for name, content in CLASS.items():
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(content)
            got = run(b"", args=["--csv", "--summary", *names], cwd=folder)
            other_order = run(b"", args=["--summary", *names, "--csv"], cwd=folder)
            summaries = run(b"", args=["--summary", *names], cwd=folder)
        self.assertEqual(other_order.stdout, got.stdout)
        self.assertEqual(got.stderr, summaries.stderr)
        self.assertEqual(got.returncode, 1)
        text = got.stdout.decode("ascii")  # ASCII, for ASCII names
        windows = common.LINE_END == b"\r\n"
        self.assertEqual(text.count("\r\n"), len(names) + 2 if windows else 0)
        rows = list(csv.reader(io.StringIO(text.replace("\r\n", "\n"))))
        self.assertEqual(rows[0], COLUMNS)
        # The formula's name kept text; no file's name is empty, as the last row's is.
        self.assertEqual([row[0] for row in rows[1:]], ["a.txt", "b,c.txt", "e.txt", "'=x.txt", "missing.txt", ""])
        every = [d for name in names for d in drops[name]]
        wanted = [(name, 1, expected_row(drops[name]), messages[name]) for name in names]
        wanted.append(("", len(names), expected_row(every), sum(messages.values())))
        blocks = summaries.stdout.decode("gbk" if windows else "utf-8").replace("\r\n", "\n")
        for row, (name, files, figures, said) in zip(rows[1:], wanted):
            with self.subTest(name or "all"):
                cells = dict(zip(COLUMNS, row))
                self.assertEqual((int(cells["files"]), int(cells["messages"])), (files, said))
                for column in FIGURES:
                    cell = cells[column]
                    if column not in figures:
                        self.assertEqual(cell, "", column)
                        continue
                    value = float(cell)  # a number, as a spreadsheet reads it; a percent without its %
                    digits = 3 if column == "relative_error" else 6  # as the summary writes them
                    self.assertLessEqual(abs(value - figures[column]), 5 * 10 ** -digits * abs(figures[column]), column)
                # And --summary gives the same figures, a field a line.
                for column in FIGURES:
                    if cell := cells[column]:
                        self.assertIn(f"{column}={cell}{'%' if column == 'relative_error' else ''}\n", blocks)

    def test_a_chinese_name_in_the_spreadsheets_character_set(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "学生一.txt"), "wb") as f:
                f.write(b"200 20\n")
            got = run(b"", args=["--csv", "--summary", "学生一.txt"], cwd=folder,
                      env=dict(ENV, LC_ALL="zh_CN.UTF-8"))
        # The ANSI code page's on Windows, GBK here; the locale's on Linux.
        self.assertEqual(got.stdout.split(common.LINE_END)[1].split(b",")[0], written("学生一.txt"))
        self.assertEqual((got.stderr, got.returncode), (b"", 0))
