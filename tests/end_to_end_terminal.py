import os
import select
import time
import unittest

import end_to_end_common as common
from end_to_end_common import DEADLINE, TIME, VOLTAGE


class terminal(unittest.TestCase):
    """The program on a pseudo-terminal, as a person at the console meets it."""

    def setUp(self):
        if common.LINE_END != b"\n":
            self.skipTest("the console case drives the Windows program")
        self.fd = None
        self.pid = 0

    def start(self, args=()):
        import pty
        self.tearDown()  # what a failed case before this one left
        common.check_answering()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.environ["LC_ALL"] = "C.UTF-8"
            os.execvp(common.COMMAND[0], common.COMMAND + list(args))
        self.seen = b""

    def stop(self):
        """Waits for the program to end; its exit status."""
        deadline = time.monotonic() + DEADLINE
        while not (reaped := os.waitpid(self.pid, os.WNOHANG))[0]:
            if time.monotonic() > deadline:
                common.give_up(f"still running; the terminal shows {self.seen!r}")
            self.quiet_for(0.1)  # a program blocked on a full terminal would never end
        self.pid = 0
        os.close(self.fd)
        self.fd = None
        return os.waitstatus_to_exitcode(reaped[1])

    def tearDown(self):
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None
        if self.pid:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
            self.pid = 0

    def read_until(self, wanted, seconds=10):
        deadline = time.monotonic() + seconds
        before = self.seen
        while wanted not in self.seen:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                # A program that said nothing at all has stopped answering; one that said something
                # else is only wrong.
                stop = common.give_up if self.seen == before else self.fail
                stop(f"waited for {wanted!r}, saw {self.seen!r}")
            try:
                self.seen += os.read(self.fd, 4096)
            except OSError:  # EIO: the program has ended and closed the terminal
                self.fail(f"waited for {wanted!r}, saw {self.seen!r} before the end")

    def quiet_for(self, seconds):
        """Whatever arrives within `seconds`."""
        got = b""
        deadline = time.monotonic() + DEADLINE
        while select.select([self.fd], [], [], seconds)[0] and time.monotonic() < deadline:
            try:
                got += os.read(self.fd, 4096)
            except OSError:  # EIO: the program has ended and closed the terminal
                break
        return got

    def test_a_session_at_the_terminal(self):
        self.start()
        prompt = VOLTAGE.encode("utf-8")
        self.read_until(prompt)  # before anything is typed
        os.write(self.fd, b"\n\n")
        self.assertNotIn(prompt, self.quiet_for(0.5))
        os.write(self.fd, b"200 20\n")
        self.read_until("下落时间time=电荷电压electric_charge=3.15867e-19".encode("utf-8"))
        self.read_until(b"1.57933e-19\r\n" + prompt)
        os.write(self.fd, b"\x04")  # Ctrl-D
        self.read_until(prompt + b"\r\n")
        self.assertEqual(self.stop(), 0)

    def test_the_end_of_input_shows_the_experiments_result(self):
        """Ctrl-D after two drops: the summary, on lines of its own, after the dialogue, which
        --summary keeps for a person typing; a picture is for a file."""
        for args in ([], ["--summary"]):
            with self.subTest(args):
                self.start(args)
                prompt = VOLTAGE.encode("utf-8")
                for typed in (b"200 20\n", b"150 15\n"):
                    self.read_until(prompt)
                    self.seen = b""
                    os.write(self.fd, typed)
                self.read_until(b"1.65471e-19\r\n" + prompt)
                os.write(self.fd, b"\x04")
                self.read_until(prompt + "\r\n油滴数drops=2\r\n剔除数left_out=0\r\n提示数messages=0\r\n"
                                "平均电荷值mean_electron=1.61702e-19\r\n".encode("utf-8"))
                self.read_until("相对误差relative_error=0.927%\r\n".encode("utf-8"))
                self.assertEqual(self.stop(), 0)
        self.start(["--svg"])
        self.read_until(b"oil_drop: the picture is SVG text for a file: redirect it")
        self.assertEqual(self.stop(), 2)
        self.assertNotIn(b"<svg", self.seen)

    def test_a_terminal_on_one_side_only(self):
        """Lines are numbered where the input is not typed, whatever shows the output; and output
        that no terminal shows gets no line end for one."""
        import subprocess
        for piped_in in (True, False):
            with self.subTest(piped_in=piped_in):
                master, slave = os.openpty()
                self.addCleanup(os.close, master)
                child = common.popen(
                    self, common.COMMAND, env=dict(common.ENV, LC_ALL="C.UTF-8" if piped_in else "C"),
                    stdin=subprocess.PIPE if piped_in else slave,
                    stdout=slave if piped_in else subprocess.PIPE, stderr=slave)
                os.close(slave)
                if piped_in:
                    child.stdin.write(b"ab1\n")
                    child.stdin.close()
                else:
                    os.write(master, b"200 20\n\x04")
                    # The texts' own GBK bytes, where the locale shows no Chinese.
                    self.assertEqual(common.read_all(child.stdout), (VOLTAGE + TIME + common.results(
                        "3.15867e-19", 2, "1.57933e-19") + VOLTAGE).encode("gbk"))
                self.assertEqual(child.wait(DEADLINE), 1 if piped_in else 0)
                self.fd = master
                try:
                    shown = self.quiet_for(0.2)
                finally:
                    self.fd = None
                if piped_in:
                    self.assertIn(b"\r\noil_drop: line 1: not a number: ab1\r\n", shown)

    def test_a_table_row_comes_as_soon_as_its_drop_is_typed(self):
        self.start(["--csv"])
        self.read_until(b"line,voltage,time,electric_charge,number,electron\r\n")
        os.write(self.fd, b"200 20\n")
        self.read_until(b"200 20\r\n1,200,20,3.15867e-19,2,1.57933e-19\r\n")
        os.write(self.fd, b"\x04")
        self.assertEqual(self.stop(), 0)

    def test_a_typo_asks_again_for_its_reading_and_quit_gets_the_way_to_end(self):
        voltage, time_prompt = VOLTAGE.encode("utf-8"), TIME.encode("utf-8")
        self.start()
        self.read_until(voltage)
        os.write(self.fd, b"200\n")
        self.read_until(b"200\r\n" + time_prompt)
        os.write(self.fd, b"2O\n")  # a letter O for a zero: only the time is asked for again
        self.read_until(b"2O\r\noil_drop: not a number: 2O\r\n" + time_prompt)
        os.write(self.fd, b"20\n")
        self.read_until(b"20\r\n" + "电荷电压electric_charge=3.15867e-19".encode("utf-8"))
        self.read_until(voltage)
        os.write(self.fd, b"quit\n")
        self.read_until(b"quit\r\noil_drop: not a number: quit (to end the input, press Ctrl-D)"
                        b"\r\n" + voltage)
        os.write(self.fd, b"\x04")
        self.assertEqual(self.stop(), 1)

    def test_one_end_of_input_is_enough_and_messages_start_a_line(self):
        # Typed, then Ctrl-D twice: the first sends the text without a line end, the second is
        # the end of input; nothing more is asked for. A message makes the status 1.
        voltage, time_prompt = VOLTAGE.encode("utf-8"), TIME.encode("utf-8")
        cases = [
            (b"abc", voltage + b"abc\r\noil_drop: not a number: abc\r\n" + voltage + b"\r\n", 1),
            (b"200", voltage + b"200" + time_prompt + b"\r\noil_drop: input ended before this "
             b"voltage's fall time; the drop was lost\r\n", 1),
            (b"200 20", b"200 20" + time_prompt + "电荷电压".encode("utf-8"), 0),
            # Not a Ctrl-D case: the time prompt came after the typed line, so the cursor is
            # behind it, and the message needs a line of its own. The word took its line's
            # voltage along.
            (b"200 abc\n", b"200 abc\r\n" + time_prompt + b"\r\noil_drop: not a number: abc\r\n" +
             voltage + b"\r\n", 1),
            # Typed ahead: the terminal echoed xyz before the prompt that it answers.
            (b"abc\nxyz\n", b"abc\r\nxyz\r\noil_drop: not a number: abc\r\n" + voltage +
             b"\r\noil_drop: not a number: xyz\r\n" + voltage + b"\r\n", 1),
        ]
        for typed, shown, status in cases:
            with self.subTest(typed=typed):
                self.start()
                self.read_until(voltage)
                os.write(self.fd, typed + b"\x04\x04")
                self.read_until(shown)
                self.assertEqual(self.stop(), status)
