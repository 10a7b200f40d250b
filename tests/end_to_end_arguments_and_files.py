import subprocess
import unittest

import end_to_end_common as common
from end_to_end_common import (DEADLINE, ENV, TIME, VERSION, VOLTAGE, gbk, one_drop, popen,
                               read_all, results, run)


class arguments_and_files(unittest.TestCase):
    """The command line, and readings as editors and spreadsheets save them."""

    def test_arguments_are_answered_without_reading_input(self):
        windows = common.LINE_END == b"\r\n"
        error = (b"oil_drop: unexpected argument '%s'" + common.LINE_END +
                 b"Try 'oil_drop --help'." + common.LINE_END)
        cases = [
            (["--help"], b"Usage: oil_drop [--help | --version]" + common.LINE_END, b"", 0),
            (["/?"], b"Usage: oil_drop" if windows else b"", b"" if windows else error % b"/?",
             0 if windows else 2),
            (["--version"], b"oil_drop " + VERSION.encode() + common.LINE_END, b"", 0),
            (["drops.txt"], b"", error % b"drops.txt", 2),
            (["--help", "200"], b"", error % b"200", 2),
        ]
        for arguments, out, err, status in cases:
            with self.subTest(arguments=arguments):
                # Standard input never ends: the program must not wait for it.
                child = popen(self, common.COMMAND + arguments, stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ENV)
                got_out, got_err = read_all(child.stdout), read_all(child.stderr)
                self.assertEqual(child.wait(DEADLINE), status)
                child.stdin.close()
                self.assertTrue(got_out.startswith(out) and (out or not got_out), got_out)
                self.assertNotIn(gbk(VOLTAGE), got_out)
                self.assertEqual(got_err, err)

    def test_files_as_editors_save_them(self):
        two_drops = gbk(VOLTAGE + TIME + results("3.15867e-19", 2, "1.57933e-19") +
                        VOLTAGE + TIME + results("6.61885e-19", 4, "1.65471e-19") + VOLTAGE)
        text = "200 20\r\n150\t15\r\n"
        for name, raw in [("UTF-8 with a mark", b"\xef\xbb\xbf" + text.encode()),
                          ("UTF-16LE", text.encode("utf-16")),  # Python writes the mark
                          ("UTF-16BE", b"\xfe\xff" + text.encode("utf-16-be"))]:
            with self.subTest(name):
                got = run(raw)
                self.assertEqual((got.stdout, got.stderr, got.returncode), (two_drops, b"", 0))
        # U+4E1A is 1A 4E in UTF-16LE: that 1A is no Ctrl-Z, on Windows either.
        got = run("200 业\r\n20\r\n".encode("utf-16"))
        self.assertEqual(got.stderr, "oil_drop: line 1: not a number: 业".encode() + common.LINE_END)
        self.assertEqual(got.stdout, gbk(VOLTAGE + TIME + TIME +
                                         results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE))

    def test_a_ctrl_z_ends_a_file_only_on_windows(self):
        got = run(b"200 20\n\x1a150 15\n")
        if common.LINE_END == b"\r\n":
            self.assertEqual((got.stdout, got.stderr), (one_drop(), b""))
        else:
            self.assertEqual(got.stderr, b"oil_drop: line 2: not a number: \\x1a150\n")

    def test_a_spreadsheets_lines_and_glued_words(self):
        got = run(b"200,20\n\n150 15s\n200V 20\n")
        hint = b" (separate the readings with blanks; a decimal takes a point)"
        self.assertEqual(got.stdout, gbk(VOLTAGE + VOLTAGE + TIME +
                                         results("6.61885e-19", 4, "1.65471e-19") +
                                         VOLTAGE + VOLTAGE + VOLTAGE))
        self.assertEqual(got.stderr, common.LINE_END.join([
            b"oil_drop: line 1: not a number: 200,20" + hint,
            b"oil_drop: line 3: not a number: s (glued to 15, which the drop above took as its "
            b"time)",
            b"oil_drop: line 4: not a number: 200V", b""]))
        self.assertEqual(got.returncode, 0)
