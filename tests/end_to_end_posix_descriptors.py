import os
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import end_to_end_common as common
from end_to_end_common import (DEADLINE, ENV, TIME, VOLTAGE, written, one_drop, popen, read_all,
                               results, run)


@unittest.skipIf(os.name != "posix" or "--windows" in sys.argv, "POSIX descriptors")
class posix_descriptors(unittest.TestCase):
    """Faults at the edges of input and output that only POSIX descriptors show."""

    def test_unreadable_input_is_an_error_with_its_reason(self):
        directory = os.open("/", os.O_RDONLY)
        try:
            got = run(directory)
        finally:
            os.close(directory)
        self.assertEqual(got.stderr, b"oil_drop: read error on standard input: Is a directory\n")
        self.assertEqual(got.returncode, 1)
        closed = subprocess.run(["sh", "-c", 'exec "$@" <&-', "sh"] + common.COMMAND,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=DEADLINE)
        self.assertEqual(closed.stderr,
                         b"oil_drop: read error on standard input: Bad file descriptor\n")
        self.assertEqual(closed.returncode, 1)

    def test_full_disk_gives_its_reason(self):
        with open("/dev/full", "wb") as full:
            got = run(b"200\n20\n", stdout=full)
            self.assertEqual(got.stderr, b"oil_drop: write error on standard output: "
                             b"No space left on device\n")
            self.assertEqual(got.returncode, 1)
            # A message that could not be written still fails the run.
            got = run(b"?\n200 20\n", stderr=full)
            self.assertEqual((got.stdout, got.returncode), (written(VOLTAGE) + one_drop(), 1))

    def test_non_blocking_input_is_waited_for(self):
        read_end, write_end = os.pipe()
        os.set_blocking(read_end, False)  # the child shares this open file, and its flag
        child = popen(self, common.COMMAND, stdin=read_end, stdout=subprocess.PIPE,
                      stderr=subprocess.PIPE, env=ENV)
        os.close(read_end)
        time.sleep(1)  # idle: waiting must not spin
        for part in (b"200", b"\n", b"20\n"):
            time.sleep(0.3)
            os.write(write_end, part)
        os.close(write_end)
        out = read_all(child.stdout)
        err = read_all(child.stderr)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        self.assertEqual((out, err, child.returncode), (one_drop(), b"", 0))
        # A program that spun would spend most of the 1.9 s of waiting on the processor; one that
        # waits spends its start, which the sanitizers' builds make long on a loaded machine.
        self.assertLess(usage.ru_utime + usage.ru_stime, 1.0)

    def test_non_blocking_output_to_a_slow_reader_loses_nothing(self):
        read_end, write_end = os.pipe()
        os.set_blocking(write_end, False)
        drops = 5000
        with tempfile.TemporaryFile() as readings:
            readings.write(b"200 20\n" * drops)
            readings.seek(0)
            child = popen(self, common.COMMAND, stdin=readings, stdout=write_end,
                          stderr=subprocess.PIPE, env=ENV)
        os.close(write_end)
        time.sleep(0.5)  # the pipe fills and the program meets EAGAIN
        with os.fdopen(read_end, "rb") as reader:
            out = read_all(reader)
        _, err = child.communicate(timeout=DEADLINE)
        self.assertEqual(out, written(VOLTAGE + TIME + results("3.15867e-19", 2, "1.57933e-19")) *
                         drops + written(VOLTAGE))
        self.assertEqual((err, child.returncode), (b"", 0))

    def test_a_40_megabyte_number_takes_little_memory(self):
        child = popen(self, common.COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                      stderr=subprocess.PIPE, env=ENV)

        def feed():
            for _ in range(40):
                child.stdin.write(b"0" * 1_000_000)
            child.stdin.write(b"200 20\n")
            child.stdin.flush()

        writer = threading.Thread(target=feed, daemon=True)  # blocked on a stuck program
        writer.start()
        out = read_all(child.stdout, enough=len(one_drop()))
        writer.join(DEADLINE)
        # Still running, waiting for the next drop: its own high-water mark, since its exec.
        with open(f"/proc/{child.pid}/status") as status:
            peak_kib = int(next(line for line in status if line.startswith("VmHWM:")).split()[1])
        rest, err = child.communicate(timeout=DEADLINE)
        self.assertEqual((out + rest, err, child.returncode), (one_drop(), b"", 0))
        self.assertLess(peak_kib, 16 * 1024)
