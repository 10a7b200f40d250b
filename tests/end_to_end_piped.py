import os
import subprocess
import tempfile
import time
import unittest

import end_to_end_common as common
from end_to_end_common import (DEADLINE, ENV, TIME, VOLTAGE, one_drop, popen, read_all, results,
                               run, written)


class piped(unittest.TestCase):
    """Readings piped in, results and messages piped out."""

    def test_drops(self):
        # A reading a line, or a drop a line, as the first line with readings lays the input out.
        for readings in (b"200\n20\n150\n15\n500\n5\n250\n25\n", b"200 20\n150 15\n500 5\n250 25\n"):
            with self.subTest(readings=readings):
                got = run(readings)
                self.assertEqual(got.stdout, written(
                    VOLTAGE + TIME + results("3.15867e-19", 2, "1.57933e-19") +
                    VOLTAGE + TIME + results("6.61885e-19", 4, "1.65471e-19") +
                    VOLTAGE + TIME + results("1.09303e-18", 7, "1.56147e-19") +
                    VOLTAGE + TIME + results("1.77607e-19", 1, "1.77607e-19") + VOLTAGE))
                self.assertEqual(got.stderr, b"")
                self.assertEqual(got.returncode, 0)

    def test_special_values(self):
        got = run(b"400 50\n0 20\n200 -1\n-200 20\n1e999 20\n")
        self.assertEqual(got.stdout, written(
            VOLTAGE + TIME + results("3.66587e-20", 0, "inf") +
            VOLTAGE + TIME + results("inf", -2147483648, "-inf") +
            VOLTAGE + TIME + results("-nan", -2147483648, "-nan") +
            VOLTAGE + TIME + results("-3.15867e-19", -2, "1.57933e-19") +
            VOLTAGE + TIME + results("0", 0, "-nan") + VOLTAGE))
        # Each result that no drop can have is said after it.
        why = "oil_drop: line {}: this cannot be a drop's charge: {}\n"
        below_one = "it is less than half an elementary charge, and every drop carries at least one"
        self.assertEqual(got.stderr, written(
            why.format(1, below_one) + why.format(2, "no drop hangs still at 0 V") +
            why.format(3, "a fall time must be more than 0 s") + why.format(5, below_one)))
        self.assertEqual(got.returncode, 1)

    def test_bad_input_is_reported_and_asked_again(self):
        got = run("200\n２０。\n20\n".encode("utf-8"))
        self.assertEqual(got.stdout, written(
            VOLTAGE + TIME + TIME + results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE))
        self.assertEqual(got.stderr, written("oil_drop: line 2: not a number: ２０。 (switch the "
                                             "input method to half-width characters)\n"))
        self.assertEqual(got.returncode, 1)  # a script sees that a word was refused

    def test_input_ending_inside_a_drop_fails(self):
        got = run(b"200\n20\n150\n")
        self.assertEqual(got.stdout, written(
            VOLTAGE + TIME + results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE + TIME))
        self.assertEqual(got.stderr.count(common.LINE_END), 1)
        self.assertIn(b"input ended", got.stderr)
        self.assertEqual(got.returncode, 1)

    def test_a_read_that_gives_no_text_is_read_past(self):
        # A byte-order mark, or half a UTF-16 unit, alone in a read gives no text yet.
        for first, rest in [(b"\xef\xbb\xbf", b"200 20\n"),
                            (b"\xff\xfe2", b"\0" + "00 20\n".encode("utf-16-le"))]:
            with self.subTest(first=first):
                child = popen(self, common.COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=ENV)
                for part in (first, rest):
                    time.sleep(0.5)
                    child.stdin.write(part)
                    child.stdin.flush()
                child.stdin.close()
                self.assertEqual((read_all(child.stdout), read_all(child.stderr)), (one_drop(), b""))
                self.assertEqual(child.wait(DEADLINE), 0)

    def test_no_input(self):
        got = run(b"")
        self.assertEqual((got.stdout, got.stderr, got.returncode), (written(VOLTAGE), b"", 0))

    def test_full_disk_is_an_error(self):
        with open("/dev/full", "wb") as full:
            got = run(b"200\n20\n" * 1000, stdout=full)
        self.assertIn(b"write error", got.stderr)
        self.assertEqual(got.returncode, 1)

    @unittest.skipIf(not os.path.exists("/dev/full"), "needs /dev/full")
    def test_output_written_at_the_end_to_a_full_disk_is_an_error(self):
        # The summary and the picture are written after the last drop, and fail at the output's end.
        with open("/dev/full", "wb") as full:
            for args in (["--summary"], ["--svg"]):
                with self.subTest(args=args):
                    got = run(b"200 20\n", args=args, stdout=full)
                    self.assertIn(b"write error", got.stderr)
                    self.assertEqual(got.returncode, 1)

    @unittest.skipIf(not os.path.exists("/dev/full"), "needs /dev/full")
    def test_a_failed_write_stops_the_reading(self):
        drops = 1_000_000
        with tempfile.TemporaryFile() as readings, open("/dev/full", "wb") as full:
            readings.write(b"200 20\n" * drops)
            readings.seek(0)
            got = run(readings, stdout=full)
            # The program shared the file's offset: it stopped soon after the first write failed.
            read = readings.tell()
        self.assertEqual(got.returncode, 1)
        self.assertLess(read, drops * 7 // 10)

    def test_rejected_words_are_shown_in_the_locales_character_set(self):
        # The C locale shows no character beyond ASCII, but reads them for the hint.
        got = run("２０\\\x9b\n".encode("utf-8"), env=dict(ENV, LC_ALL="C"))
        hint = b" (switch the input method to half-width characters)"
        if common.LINE_END == b"\n":
            self.assertEqual(got.stderr, b"oil_drop: line 1: not a number: "
                             b"\\xef\\xbc\\x92\\xef\\xbc\\x90\\\\\\xc2\\x9b" + hint + b"\n")
        else:  # redirected on Windows, messages are GBK
            self.assertEqual(got.stderr, "oil_drop: line 1: not a number: ２０\\\\\\xc2\\x9b".encode("gbk") +
                             hint + b"\r\n")
        self.assertEqual(got.returncode, 1)
