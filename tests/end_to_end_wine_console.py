import os
import re
import select
import time
import unittest

import end_to_end_common as common
from end_to_end_common import TIME, VOLTAGE, have_locale, results


class console(unittest.TestCase):
    """The Windows program at wine's console on a UTF-8 terminal, whatever the console's code page.
    wine gives a program started from a Unix terminal a console of its own, as Explorer gives one
    to a program double-clicked, so that the program keeps the window open for Enter; one that
    cmd starts shares cmd's console."""

    CLOSE = "press Enter to close this window"

    # wine draws the screen with escape sequences and may move the cursor over spaces rather than
    # write them: only the characters printed and the line ends count, blanks aside.
    ESCAPE = re.compile(rb"\x1b(\[[0-?]*[ -/]*[@-~]|\][^\x07\x1b]*(\x07|\x1b\\)|[ -/]*[0-~])")

    def setUp(self):
        if common.LINE_END != b"\r\n":
            self.skipTest("wine's console is the Windows program's")
        self.pid = 0

    def start(self, locale="C.UTF-8", stdin=None, stderr=None, by_cmd=False):
        """Starts the program at wine's console; wine takes the UI language from the locale.
        With `stdin`, a file's name, the console shows only the output; with `stderr`, a file's
        name, the messages go there. `by_cmd` starts it by cmd, in the program's folder."""
        import pty
        import tty
        common.check_answering()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            tty.setraw(1)  # wine's console reads the keys itself; Enter is then a carriage return
            if stdin:
                os.dup2(os.open(stdin, os.O_RDONLY), 0)
            if stderr:
                os.dup2(os.open(stderr, os.O_WRONLY | os.O_TRUNC), 2)
            os.environ.update(LC_ALL=locale, WINEDEBUG="-all")
            command = common.COMMAND
            if by_cmd:
                os.chdir(os.path.dirname(command[-1]))
                command = command[:-1] + ["cmd", "/c", os.path.basename(command[-1])]
            os.execvp(command[0], command)
        self.screen = b""
        self.matched = 0  # how much of the screen's text the checks have passed

    def tearDown(self):
        if self.pid:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
            os.close(self.fd)

    def text(self):
        return re.sub(r"[^\S\n]", "", self.ESCAPE.sub(b"", self.screen).decode("utf-8", "replace"))

    def read(self, seconds):
        """Adds what arrives within `seconds` to the screen. False once nothing holds the terminal."""
        if not select.select([self.fd], [], [], seconds)[0]:
            return True
        try:
            self.screen += os.read(self.fd, 4096)
        except OSError:  # EIO from a pseudo-terminal whose other side is closed
            return False
        return True

    def shows(self, wanted, seconds=60):
        """Waits until the screen shows `wanted` after what earlier checks matched."""
        wanted = re.sub(r"[^\S\n]", "", wanted)
        deadline = time.monotonic() + seconds
        before = self.screen
        while (found := self.text().find(wanted, self.matched)) < 0:
            left = deadline - time.monotonic()
            shown = f"waited for {wanted!r}, the screen shows {self.text()[self.matched:]!r}"
            if left <= 0:
                # A program that drew nothing at all has stopped answering; one that drew something
                # else is only wrong.
                (common.give_up if self.screen == before else self.fail)(shown)
            if not self.read(left):
                self.fail(shown + " when it ended")
        self.matched = found + len(wanted)

    def test_chinese_texts_and_typed_words_at_the_console(self):
        self.start()
        self.shows(VOLTAGE, seconds=120)  # before anything is typed; wine may start slowly
        os.write(self.fd, b"200\r")
        self.shows(TIME)
        os.write(self.fd, b"20\r")
        self.shows(results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE)
        os.write(self.fd, "２０。\r".encode("utf-8"))
        self.shows("２０。\noil_drop: not a number: ２０。 (switch the input method to half-width "
                   "characters)\n" + VOLTAGE)
        os.write(self.fd, b"quit\r")
        self.shows("quit\noil_drop: not a number: quit (to end the input, press Ctrl-Z, then "
                   "Enter)\n" + VOLTAGE)
        os.write(self.fd, b"2\x1a0\r")  # a Ctrl-Z inside a line is no end
        self.shows("2^Z0\noil_drop: not a number: 2\\x1a0\n" + VOLTAGE)
        os.write(self.fd, "２\r".encode("utf-8"))  # full-width digits read as theirs
        self.shows("２\n" + TIME)
        os.write(self.fd, b"20\r")
        self.shows(results("3.15867e-17", 197, "1.60338e-19") + VOLTAGE)
        os.write(self.fd, b"\x1a\r")  # Ctrl-Z Enter
        self.assertEqual(self.closes_on_enter(), 1)  # words were refused

    def closes_on_enter(self, message=CLOSE, key=b"\r"):
        """After the end of the input the window asks for Enter and stays open until `key` is
        typed: the exit status then."""
        self.shows("\n" + message)
        settled = time.monotonic() + 1  # time to end, for a program that would not wait
        while (left := settled - time.monotonic()) > 0 and self.read(left):
            pass
        if os.waitpid(self.pid, os.WNOHANG)[0]:
            self.pid = 0
            self.fail("ended without waiting for Enter")
        os.write(self.fd, key)
        return self.wait_for_the_end()

    def wait_for_the_end(self):
        """The exit status, once the program has ended."""
        deadline = time.monotonic() + 60
        while not (reaped := os.waitpid(self.pid, os.WNOHANG))[0] and time.monotonic() < deadline:
            if not self.read(0.5):
                time.sleep(0.5)
        self.assertTrue(reaped[0], f"still running; the screen shows {self.text()[self.matched:]!r}")
        self.pid = 0
        return os.waitstatus_to_exitcode(reaped[1])

    def test_messages_to_a_file_beside_the_console(self):
        # The console shows the texts in Unicode; the file gets the messages in GBK.
        import tempfile
        with tempfile.NamedTemporaryFile("rb", suffix=".txt") as messages:
            self.start(stderr=messages.name)
            self.shows(VOLTAGE, seconds=120)
            os.write(self.fd, "２。 200 20\r".encode("utf-8"))
            self.shows("２。 200 20\n" + VOLTAGE)
            os.write(self.fd, b"200 20\r")
            self.shows(TIME + results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE)
            os.write(self.fd, b"\x1a\r")
            self.assertEqual(self.closes_on_enter(), 1)
            self.assertEqual(messages.read(), b"oil_drop: not a number: \xa3\xb2\xa1\xa3 (switch the "
                             b"input method to half-width characters)\r\n")

    def test_many_drops_from_a_file_at_the_console(self):
        # 3,000 drops' output is written in pieces that cut characters, which each write carries
        # to the next: none may turn into U+FFFD.
        import tempfile
        with tempfile.NamedTemporaryFile("wb", suffix=".txt") as readings:
            readings.write(b"200 20\n" * 3000)
            readings.flush()
            self.start(stdin=readings.name)
            deadline = time.monotonic() + 120
            while not (reaped := os.waitpid(self.pid, os.WNOHANG))[0] and time.monotonic() < deadline:
                self.read(0.5)
            while self.read(0.5) and select.select([self.fd], [], [], 0)[0]:
                pass  # what the console still holds
        self.assertTrue(reaped[0], "still running")
        self.pid = 0
        os.close(self.fd)
        self.assertEqual(os.waitstatus_to_exitcode(reaped[1]), 0)
        text = self.text()
        self.assertNotIn("\ufffd", text)
        self.assertIn(results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE, text)

    def test_a_line_cut_between_two_console_reads(self):
        # A console read gives at most 4,096 units: a line of more is read in two, and the second
        # read goes on the line that the first began. A Ctrl-Z there is no end.
        self.start()
        self.shows(VOLTAGE, seconds=120)
        os.write(self.fd, b" " * 4095 + b"x\x1ay\r")
        self.shows("oil_drop: not a number: x\\x1ay\n" + VOLTAGE)
        os.write(self.fd, b"\x1a\r")
        self.shows("\n")

    @unittest.skipUnless(have_locale("zh_CN.UTF-8"), "no zh_CN.UTF-8 locale for wine's terminal")
    def test_messages_in_chinese_at_the_console(self):
        self.start("zh_CN.UTF-8")
        self.shows(VOLTAGE, seconds=120)
        os.write(self.fd, "200。\r".encode("utf-8"))
        self.shows("200。\noil_drop：不是数字：200。（请把输入法切换到半角字符）\n" + VOLTAGE)
        os.write(self.fd, b"\x1a\r")
        self.assertEqual(self.closes_on_enter("按回车键关闭此窗口", key=b"\x1a\r"), 1)  # Ctrl-Z too

    def test_a_console_shared_with_cmd_closes_at_the_end(self):
        # cmd's window stays open: the program ends at the end of its input, without a word more.
        self.start(by_cmd=True)
        self.shows(VOLTAGE, seconds=120)
        os.write(self.fd, b"200 20\r")
        self.shows(TIME + results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE)
        os.write(self.fd, b"\x1a\r")
        self.assertEqual(self.wait_for_the_end(), 0)
        while self.read(0.5) and select.select([self.fd], [], [], 0)[0]:
            pass  # what the console still holds
        self.assertNotIn(re.sub(r"\s", "", self.CLOSE), self.text())  # as text() has it, blanks aside
