import csv
import io
import re
import subprocess
import tempfile
import unittest

import end_to_end_common as common
from end_to_end_common import (DEADLINE, ENV, TIME, VERSION, VOLTAGE, written, one_drop, popen,
                               read_all, results, run)


class arguments_and_files(unittest.TestCase):
    """The command line, and readings as editors and spreadsheets save them."""

    def test_arguments_are_answered_without_reading_input(self):
        windows = common.LINE_END == b"\r\n"
        usage = b"Usage: oil_drop [--csv] [--summary] [FILE]..." + common.LINE_END
        error = (b"oil_drop: unrecognized option '%s'" + common.LINE_END +
                 b"Try 'oil_drop --help'." + common.LINE_END)
        missing = b"oil_drop: %s: No such file or directory" + common.LINE_END
        cases = [
            (["--help"], usage, b"", 0),
            (["-h"], usage, b"", 0),
            # On Linux /? names a file, and there is none.
            (["/?"], usage if windows else b"", b"" if windows else missing % b"/?",
             0 if windows else 1),
            (["--version"], b"oil_drop " + VERSION.encode() + common.LINE_END, b"", 0),
            (["-x"], b"", error % b"-x", 2),
            (["--nonsense"], b"", error % b"--nonsense", 2),
            # The first option that is not --csv decides; no file is read.
            (["--help", "200"], usage, b"", 0),
            (["--help", "-x"], usage, b"", 0),
            (["-x", "--help"], b"", error % b"-x", 2),
            (["--csv", "drops.txt", "-x"], b"", error % b"-x", 2),
            (["--", "--help"], b"", missing % b"--help", 1),
            # A Ctrl-Z in an argument is shown, not taken for the end of anything.
            (["-\x1a"], b"", error % b"-\\x1a", 2),
        ]
        for arguments, out, err, status in cases:
            with self.subTest(arguments=arguments), tempfile.TemporaryDirectory() as folder:
                # Standard input never ends: the program must not wait for it.
                child = popen(self, common.COMMAND + arguments, stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ENV, cwd=folder)
                got_out, got_err = read_all(child.stdout), read_all(child.stderr)
                self.assertEqual(child.wait(DEADLINE), status)
                child.stdin.close()
                self.assertTrue(got_out.startswith(out) and (out or not got_out), got_out)
                self.assertNotIn(written(VOLTAGE), got_out)
                self.assertEqual(got_err, err)

    def test_files_as_editors_save_them(self):
        two_drops = written(VOLTAGE + TIME + results("3.15867e-19", 2, "1.57933e-19") +
                        VOLTAGE + TIME + results("6.61885e-19", 4, "1.65471e-19") + VOLTAGE)
        text = "200 20\r\n150\t15\r\n"
        for name, raw in [("UTF-8 with a mark", b"\xef\xbb\xbf" + text.encode()),
                          ("UTF-16LE", text.encode("utf-16")),  # Python writes the mark
                          ("UTF-16BE", b"\xfe\xff" + text.encode("utf-16-be"))]:
            with self.subTest(name):
                got = run(raw)
                self.assertEqual((got.stdout, got.stderr, got.returncode), (two_drops, b"", 0))
        # A marked file is UTF-8: GBK's bytes in it are no character, shown escaped, with no hint.
        got = run(b"\xef\xbb\xbf\xa3\xb2\n200 20\n")
        self.assertEqual(got.stderr, written("oil_drop: line 1: not a number: \\xa3\\xb2\n"))
        if common.LINE_END == b"\r\n":
            # A character that GBK has not is shown escaped, not as a look-alike of GBK's.
            got = run(b"\xef\xbb\xbf\xc2\xa2\n")
            self.assertEqual(got.stderr, b"oil_drop: line 1: not a number: \\xc2\\xa2\r\n")
            # A lone surrogate before a Ctrl-Z at the end is a character that is none.
            got = run(b"\xff\xfe" + "200 ".encode("utf-16-le") + b"\x00\xd8\x1a\x00")
            self.assertEqual(got.stderr, b"oil_drop: line 1: not a number: \\xef\\xbf\\xbd\r\n")
        # U+4E1A is 1A 4E in UTF-16LE: that 1A is no Ctrl-Z, on Windows either.
        got = run("200\r\n业\r\n20\r\n".encode("utf-16"))
        self.assertEqual(got.stderr, written("oil_drop: line 2: not a number: 业\n"))
        self.assertEqual(got.stdout, written(VOLTAGE + TIME + TIME +
                                         results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE))

    def test_a_ctrl_z_ends_a_file_only_at_its_end(self):
        # Inside the text it is a word like any other, and so before a word after it.
        for readings, word in ((b"200 20\n\x1a150 15\n", "\\x1a150"), (b"200 20\n\x1a\n150 15\n", "\\x1a")):
            with self.subTest(readings):
                got = run(readings)
                self.assertEqual(got.stderr, written(f"oil_drop: line 2: not a number: {word}\n"))
        # At the end, as `copy` or an old editor leaves a file, it ends the input, on Linux too,
        # from a pipe as from a file.
        for readings in (b"200 20\r\n\x1a\r\n", b"200 20\n\x1a", b"200 20\n\x1a \t\n\n"):
            with self.subTest(readings):
                got = run(readings)
                self.assertEqual((got.stdout, got.stderr, got.returncode), (one_drop(), b"", 0))

    def test_a_files_drops_never_shift(self):
        """Each file gives the drops of its good lines, in order; a message names each bad line."""
        def results_of(out):
            return out.replace(written(VOLTAGE), b"").replace(written(TIME), b"")

        comma = (" (separate the readings with blanks and write a decimal with a point, or name the "
                 "columns in a heading line)")
        unit = (" (write the voltage in volts and the fall time in seconds, as in 200 or 200V, 20 or "
                "20s)")
        points = " (a reading has one decimal point; separate the readings with blanks)"
        half_width = " (switch the input method to half-width characters)"
        one = ("line %d: one reading on this line, where each line holds a drop's voltage and its "
               "fall time; the drop was lost")
        two = "line %d: 2 readings on one line, where each line holds one reading"
        crowded = "line %d: %d readings on one line; a line holds a drop's voltage and its fall time"
        numbered = (" (is the first column a drop number? name the columns in a heading line, as in "
                    "No voltage time)")
        heading = " (name the columns in a heading line, as in voltage time1 time2)"
        lost = "line %d: input ended before this voltage's fall time; the drop was lost"
        cases = [
            ("a stray word", b"236 18.6\n215 ? 22.4\n198 27.3\n312.5 9.8\n200 20\n",
             b"236 18.6\n198 27.3\n312.5 9.8\n200 20\n", ["line 2: not a number: ?"]),
            ("lone CR line ends", b"236 18.6\r215mV 22.4\r198 27.3\r312.5 9.8\r200 20\r",
             b"236 18.6\n198 27.3\n312.5 9.8\n200 20\n", ["line 2: not a number: 215mV" + unit]),
            ("units", b"236V 18.6s\r\n215 V 22.4 s\r\n", b"236 18.6\n215 22.4\n", []),
            ("a spreadsheet's lines", b"200,20\n150,15\n150 15\n", b"150 15\n",
             ["line 1: not a number: 200,20" + comma, "line 2: not a number: 150,15" + comma]),
            ("a decimal comma and a full stop", "236\n18,6\n18。6\n18.6\n".encode(), b"236 18.6\n",
             ["line 2: not a number: 18,6" + comma, "line 3: not a number: 18。6" + half_width]),
            # A drop a line: the line that lost a reading is the only drop lost.
            ("a missing reading", b"236 18.6\n215 22.4\n198\n312.5 9.8\n200 20\n",
             b"236 18.6\n215 22.4\n312.5 9.8\n200 20\n", [one % 3]),
            # A reading a line: a line of two takes the voltage waiting along, and no drop is made
            # of it and the next line.
            ("an extra reading", b"236\n18.6\n215\n22.4 198\n312.5\n9.8\n", b"236 18.6\n312.5 9.8\n",
             [two % 4 + "; the voltage on line 3 was lost with them"]),
            ("drop numbers", b"1 236 18.6\n2 215 22.4\n", b"",
             [crowded % (1, 3) + numbered, crowded % (2, 3) + numbered]),
            ("counts", b"236 18.6 2\n215 22.4 3\n200 20\n", b"200 20\n",
             [crowded % (1, 3) + heading, crowded % (2, 3) + heading]),
            ("a time taken again", b"128.3 19.6 19.6 19.6\n200 20\n", b"200 20\n",
             [crowded % (1, 4) + heading]),
            ("two drops on a line", b"200 20 150 15\n236 18.6\n", b"236 18.6\n",
             [crowded % (1, 4) + heading]),
            ("a dot for a blank", b"198.27.3\n200 20\n", b"200 20\n",
             ["line 1: not a number: 198.27.3" + points]),
            ("a date heading", b"2024.5.12\n200 20\n", b"200 20\n",
             ["line 1: not a number: 2024.5.12" + points]),
            ("headings", "U/V t/s\r\n电压(V) 时间(s)\r\n236 18.6\r\n".encode(), b"236 18.6\n", []),
            ("a heading in GBK", "电压 时间\r\n236 18.6\r\n".encode("gbk"), b"236 18.6\n", []),
            # The first line with readings holds two: a line of one below is a drop lost.
            ("comments", b"# group 3\n236 18.6 # the first\n#\n200\n20\n", b"236 18.6\n",
             [one % 4, one % 5]),
            ("comments in a reading a line", b"# group 3\n236 # U\n#\n18.6 # t\n", b"236 18.6\n", []),
            ("a first line with digits", b"Group 3\n200 20\n", b"200 20\n",
             ["line 1: not a number: Group"]),
            ("a full stop on the first line", "２００ ２０。５\n200 20\n".encode(), b"200 20\n",
             ["line 1: not a number: ２０。５" + half_width]),
            ("full-width digits", "２００ ２０\n200 20\n".encode(), b"200 20\n200 20\n", []),
            ("a reading a line", b"200\n20\n150\n15\n", b"200 20\n150 15\n", []),
            ("a drop a line", b"236 18.6\n198 27.3\n", b"236 18.6\n198 27.3\n", []),
            ("a lost last drop", b"236 18.6\n198\n", b"236 18.6\n", [one % 2]),
            ("a lost last voltage", b"236\n18.6\n198\n", b"236 18.6\n", [lost % 3]),
        ]
        for name, readings, drops, messages in cases:
            with self.subTest(name):
                got = run(readings)
                self.assertEqual(results_of(got.stdout), results_of(run(drops).stdout))
                self.assertEqual(got.stderr, written("".join(f"oil_drop: {m}\n" for m in messages)))
                self.assertEqual(got.returncode, 1 if messages else 0)

    def test_a_table_for_a_spreadsheet(self):
        """--csv reads as the dialogue does and writes a row a drop, which Python's csv module
        reads, with the dialogue's results for the same input."""
        windows = common.LINE_END == b"\r\n"
        cases = [
            ("a clean file", b"236 18.6\n198 27.3\n1e-5 250\n",
             [("1", "236", "18.6"), ("2", "198", "27.3"), ("3", "1e-05", "250")]),
            ("a refused line", b"236 18.6\n215 ? 22.4\n198 27.3\n",
             [("1", "236", "18.6"), ("3", "198", "27.3")]),
            ("a drop split across two lines", b"236\n18.6\n198\n27.3\n",
             [("1", "236", "18.6"), ("3", "198", "27.3")]),
            ("a drop on a line among readings a line", b"236\n18.6\n198 27.3\n",
             [("1", "236", "18.6")]),
            ("non-finite results", b"400 50\n0 20\n200 -1\n", []),
            ("a heading and comments", b"U/V t/s\n# 2024-05-12\n236 18.6 # 1\n",
             [("3", "236", "18.6")]),
        ]
        for name, readings, drops in cases:
            with self.subTest(name):
                got, dialogue = run(readings, args=["--csv"]), run(readings)
                # Results that no drop can have are said in both, and have no row.
                note = b" (it has no row in the table)"
                self.assertEqual((got.stderr.replace(note, b""), got.returncode),
                                 (dialogue.stderr, dialogue.returncode))
                self.assertEqual(got.stderr.count(note), 3 if name == "non-finite results" else 0)
                text = got.stdout.decode("ascii")
                self.assertEqual(text.count("\r\n"), len(drops) + 1 if windows else 0)
                rows = list(csv.reader(io.StringIO(text.replace("\r\n", "\n"))))
                self.assertEqual(rows[0], ["line", "voltage", "time", "electric_charge", "number",
                                           "electron"])
                self.assertEqual([tuple(row[:3]) for row in rows[1:]], drops)
                shown = dialogue.stdout.decode("gbk" if windows else "utf-8")
                results = re.findall(r"electric_charge=(\S+)\s+\S+number=(\S+)\s+\S+electron=(\S+)",
                                     shown)
                results = [drop for drop in results if drop[1] not in ("0", "-2147483648")]
                self.assertEqual([row[3:] for row in rows[1:]],
                                 [[value.replace("-nan", "nan") for value in drop] for drop in results])
        # No row is made of two lines one of which holds another reading, and the message says
        # which voltage went.
        got = run(b"236\n18.6 198\n27.3\n200 20\n150\n15\n", args=["--csv"])
        rows = list(csv.reader(io.StringIO(got.stdout.decode("ascii").replace("\r\n", "\n"))))
        self.assertEqual([tuple(row[:3]) for row in rows[1:]], [("5", "150", "15")])
        two = ("oil_drop: line %d: 2 readings on one line, where each line holds one reading; the "
               "voltage on line %d was lost with them\n")
        self.assertEqual(got.stderr, written(two % (2, 1) + two % (4, 3)))
        self.assertEqual(got.returncode, 1)
