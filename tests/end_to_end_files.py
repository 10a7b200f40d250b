import os
import subprocess
import sys
import tempfile
import unittest

import end_to_end_common as common
from end_to_end_common import ENV, TIME, VOLTAGE, have_locale, results, run, written

V, T = VOLTAGE, TIME
DROP_200_20 = V + T + results("3.15867e-19", 2, "1.57933e-19")
DROP_150_15 = V + T + results("6.61885e-19", 4, "1.65471e-19")
# A table's rows from the line on, as the readings 200 20 and 150 15 on line 1 give them.
ROW_200_20 = "1,200,20,3.15867e-19,2,1.57933e-19\n"
ROW_150_15 = "1,150,15,6.61885e-19,4,1.65471e-19\n"
HEADER = "file,line,voltage,time,electric_charge,number,electron\n"
LOST = "input ended before this voltage's fall time; the drop was lost"
LONE = ("one reading on this line, where each line holds a drop's voltage and its fall time; the "
        "drop was lost")
MISSING = "No such file or directory"


def table(*rows):
    """The table of files, a (file's cell, row) pair a drop."""
    return HEADER + "".join(cell + "," + row for cell, row in rows)


class files(unittest.TestCase):
    """Files named on the command line, each read as if it were given alone."""

    def run_with(self, files, args, stdin=b"", env=ENV, **kwargs):
        """Runs the program with `args` in a folder of its own that holds `files`, {name: bytes},
        None for a folder."""
        with tempfile.TemporaryDirectory() as folder:
            for name, content in files.items():
                path = os.path.join(folder, name)
                os.makedirs(path if content is None else os.path.dirname(path), exist_ok=True)
                if content is not None:
                    with open(path, "wb") as f:
                        f.write(content)
            return run(stdin, args=args, cwd=folder, env=env, **kwargs)

    def test_each_file_is_read_as_if_given_alone(self):
        windows = common.LINE_END == b"\r\n"
        readings = b"200 20\nabc\n150\n"
        full_width = "not a number: ２００。 (switch the input method to half-width characters)"
        # Windows has no " in a name.
        quoted = {} if windows else {'say "hi".txt': b"150 15\n"}
        # Windows leaves * and ? to the program: sorted by name whatever the case, a folder named
        # as skipped. Elsewhere the shell has expanded them, and what reaches the program is a name.
        patterns = ["*.txt", "?.dat", "class/*.txt", "class\\*.txt", "d*", "*.none"]
        matched = [("a.txt", ROW_150_15), ("B.txt", ROW_200_20), ("e.dat", ROW_200_20),
                   ("class/x.txt", ROW_150_15), ("class\\x.txt", ROW_150_15)] if windows else []
        cases = [
            # (what, files, arguments, standard input, output, messages, exit status)
            ("standard input alone, as before", {}, [], readings, DROP_200_20 + V + V + V,
             ["line 2: not a number: abc", "line 3: " + LONE], 1),
            ("- alone is standard input alone", {}, ["-"], readings, DROP_200_20 + V + V + V,
             ["line 2: not a number: abc", "line 3: " + LONE], 1),
            ("the same readings in a file", {"f.txt": readings}, ["f.txt"], b"",
             DROP_200_20 + V + V + V, ["f.txt:2: not a number: abc", "f.txt:3: " + LONE], 1),
            # No mark, unit or character set carries over to the next file.
            ("three encodings", {"u16.txt": b"\xff\xfe" + "200 20\r\n".encode("utf-16-le"),
                                 "u8.txt": b"\xef\xbb\xbf" + "２００。\n150 15\n".encode(),
                                 "gbk.txt": "电压 时间\r\n200 20\r\n".encode("gbk")},
             ["u16.txt", "u8.txt", "gbk.txt"], b"",
             DROP_200_20 + V + V + DROP_150_15 + V + DROP_200_20 + V, ["u8.txt:1: " + full_width], 1),
            # Nor a layout: b.txt holds a reading a line, after a.txt's drop a line.
            ("a voltage at a file's end is lost",
             {"a.txt": b"200 20\n150", "b.txt": b"200\n20\n", "c.txt": b"200\n20\n150"},
             ["a.txt", "b.txt", "c.txt"], b"",
             DROP_200_20 + V + V + DROP_200_20 + V + DROP_200_20 + V + T,
             ["a.txt:2: " + LONE, "c.txt:3: " + LOST], 1),
            ("a Ctrl-Z at a file's end, its end",
             {"z.txt": b"200 20\r\n\x1a", "b.txt": b"150 15\r\n"}, ["z.txt", "b.txt"], b"",
             DROP_200_20 + V + DROP_150_15 + V, [], 0),
            ("files that cannot be read, and the rest", {"good.txt": b"200 20\n", "folder": None},
             ["missing.txt", "folder", "good.txt", "--", "--csv"], b"", DROP_200_20 + V,
             ["missing.txt: " + MISSING, "folder: Is a directory", "--csv: " + MISSING], 1),
            # On Windows a pattern that matches nothing, which the program expands; elsewhere a name.
            ("a pattern alone that matches nothing", {"a.txt": b"200 20\n"}, ["nomatch*.txt"], b"", "",
             ["nomatch*.txt: " + MISSING], 1),
            ("a Chinese name", {"学生一.txt": b"200 20\nx\n"}, ["学生一.txt", "学生二.txt"], b"",
             DROP_200_20 + V + V, ["学生一.txt:2: not a number: x", "学生二.txt: " + MISSING], 1),
            ("standard input among the files", {"a.txt": b"200 20\n"}, ["a.txt", "-", "a.txt"],
             b"150 15\n?\n", DROP_200_20 + V + DROP_150_15 + V + V + DROP_200_20 + V,
             ["-:2: not a number: ?"], 1),
            ("-- before a file named like an option", {"-x.txt": b"200 20\n"},
             ["--", "-x.txt", "-"], b"150 15\n", DROP_200_20 + V + DROP_150_15 + V, [], 0),
            # A spreadsheet takes a cell that begins with = + - @ for a formula.
            ("a table of files",
             {"a,b.txt": b"200 20\n", "=sum.txt": b"150 15\n", "-x.txt": b"200 20\n"} | quoted,
             ["--csv", "a,b.txt", "=sum.txt", "-", "missing.txt", *quoted, "--", "-x.txt"],
             b"200 20\n",
             table(('"a,b.txt"', ROW_200_20), ("'=sum.txt", ROW_150_15), ("-", ROW_200_20),
                   *[('"say ""hi"".txt"', ROW_150_15)] * len(quoted), ("'-x.txt", ROW_200_20)),
             ["missing.txt: " + MISSING], 1),
            ("a table of standard input alone", {}, ["--csv", "-"], b"200 20\n",
             "line,voltage,time,electric_charge,number,electron\n" + ROW_200_20, [], 0),
            ("wildcards", {"B.txt": b"200 20\n", "a.txt": b"150 15\r\n", "d.txt": None,
                           "e.dat": b"200 20\n", "class/x.txt": b"150 15\n"},
             ["--csv", *patterns], b"", table(*matched),
             ["d.txt: Is a directory"] * 2 + ["*.none: " + MISSING] if windows else
             [p + ": " + MISSING for p in patterns], 1),
        ]
        if windows:  # a wildcard finds a file named -, which is no standard input
            cases.append(("a file named -", {"-": b"200 20\n", "b.txt": b"150 15\n"}, ["--csv", "*"],
                          b"1 2 3\n", table(("-", ROW_200_20), ("b.txt", ROW_150_15)), [], 0))
        if not windows:  # a file that opens, and then fails to be read
            cases.append(("a read error", {"a.txt": b"200 20\n"}, ["/proc/self/mem", "a.txt"], b"",
                          V + DROP_200_20 + V,
                          ["read error on /proc/self/mem: Input/output error"], 1))
        for what, files, args, stdin, out, messages, status in cases:
            with self.subTest(what):
                got = self.run_with(files, args, stdin)
                self.assertEqual(got.stderr, written("".join(f"oil_drop: {m}\n" for m in messages)))
                self.assertEqual(got.stdout, written(out))
                self.assertEqual(got.returncode, status)

    def test_a_file_that_cannot_be_read_is_reported_in_its_place(self):
        # Results and messages into one place, as a person reads them.
        got = self.run_with({"a.txt": b"200 20\n"}, ["a.txt", "missing.txt", "a.txt"],
                            stderr=subprocess.STDOUT)
        self.assertEqual(got.stdout, written(DROP_200_20 + V + f"oil_drop: missing.txt: {MISSING}\n" +
                                             DROP_200_20 + V))
        # The table's header comes first, before a name that gives no file, as a pattern on Windows.
        got = self.run_with({"a.txt": b"200 20\n"}, ["--csv", "*.none", "a.txt"], stderr=subprocess.STDOUT)
        self.assertEqual(got.stdout, written(HEADER + f"oil_drop: *.none: {MISSING}\n" + "a.txt," + ROW_200_20))

    @unittest.skipIf(not os.path.exists("/dev/full"), "needs /dev/full")
    def test_a_failed_write_ends_the_reading(self):
        # Said once; no file after it is read, so none is reported.
        with open("/dev/full", "wb") as full:
            for first in ("a.txt", "-"):
                got = self.run_with({"a.txt": b"200 20\n"}, [first, "missing.txt", "a.txt"],
                                    b"200 20\n", stdout=full)
                self.assertEqual((got.stderr.count(b"write error"), b"missing" in got.stderr,
                                  got.returncode), (1, False, 1), first)

    @unittest.skipUnless(have_locale("zh_CN.UTF-8"), "no zh_CN.UTF-8 locale")
    def test_files_in_chinese(self):
        # The C library's reasons in Chinese; Windows' C runtime has them in English only. A name in
        # the table is in the character set a spreadsheet reads: the locale's, or the ANSI code
        # page, GBK here. On Windows a wildcard finds the name too.
        windows = common.LINE_END == b"\r\n"
        got = self.run_with({"学生一.txt": b"200 20\n", "folder": None},
                            ["--csv", "学生一.txt", "学生二.txt", "folder", *["学*.txt"] * windows],
                            env=dict(ENV, LC_ALL="zh_CN.UTF-8"))
        reasons = ((MISSING, "Is a directory") if windows else ("没有那个文件或目录", "是一个目录"))
        self.assertEqual(got.stderr,
                         written("oil_drop：学生二.txt：%s\noil_drop：folder：%s\n" % reasons))
        self.assertEqual(got.stdout, written(table(*[("学生一.txt", ROW_200_20)] * (1 + windows))))
        self.assertEqual(got.returncode, 1)

    @unittest.skipIf("--windows" in sys.argv, "a GB locale is the C library's")
    @unittest.skipUnless(have_locale("zh_CN.GBK"), "no zh_CN.GBK locale")
    def test_a_name_in_a_gbk_locale(self):
        # The shell gives the name in the locale's GBK, though D6 A3, 郑, is UTF-8 too.
        name = os.fsdecode(b"\xd6\xa3.txt")
        got = self.run_with({name: b"200 20\nx\n"}, ["--csv", name], env=dict(ENV, LC_ALL="zh_CN.GBK"))
        self.assertEqual(got.stdout, (HEADER + "郑.txt," + ROW_200_20).encode("gbk"))
        self.assertEqual(got.stderr, "oil_drop：郑.txt:2: 不是数字：x\n".encode("gbk"))
