"""Runs the built program as a user would: readings piped in, bytes compared exactly.

usage: end_to_end.py [--windows] PROGRAM [ARG...]
PROGRAM ARG... is the command that starts oil_drop, for instance `wine oil_drop.exe`.
--windows expects the Windows build's text output: CR LF line ends, same bytes otherwise.
"""
import os
import re
import select
import subprocess
import sys
import tempfile
import threading
import time
import unittest

COMMAND = []
LINE_END = b"\n"

# The version that project() sets.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "CMakeLists.txt")) as f:
    VERSION = re.search(r"project\(oil_drop VERSION ([0-9.]+)", f.read()).group(1)

VOLTAGE = "平衡电压voltage="
TIME = "下落时间time="


def results(electric_charge, number, electron):
    # Both platforms write two exponent digits (3.15867e-19), not the three of some C libraries.
    return (f"电荷电压electric_charge={electric_charge}\n"
            f"电子数number={number}\n"
            f"电荷值electron={electron}\n")


def gbk(text):
    return text.encode("gbk").replace(b"\n", LINE_END)


# Rejected words are shown in the locale's character set.
ENV = dict(os.environ, WINEDEBUG="-all", LC_ALL="C.UTF-8")

# How long any one run or read may take: a stuck program fails the test in seconds. Wine's first
# start in a new prefix takes longer; it happens before the tests.
DEADLINE = 30


def read_all(stream, seconds=DEADLINE, enough=None):
    """What `stream` gives until its end, or until `enough` bytes; fails the test after `seconds`."""
    deadline = time.monotonic() + seconds
    got = b""
    while enough is None or len(got) < enough:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            raise AssertionError(f"no end within {seconds} s; got {len(got)} bytes: {got[-200:]!r}")
        part = os.read(stream.fileno(), 65536)
        if not part:
            break
        got += part
    return got


def run(stdin=b"", env=ENV, **kwargs):
    kwargs.setdefault("stdout", subprocess.PIPE)
    kwargs.setdefault("stderr", subprocess.PIPE)
    if isinstance(stdin, bytes):
        kwargs["input"] = stdin
    else:
        kwargs["stdin"] = stdin
    return subprocess.run(COMMAND + kwargs.pop("args", []), env=env, timeout=DEADLINE, **kwargs)


def popen(test, *args, **kwargs):
    """Starts the program; whatever the test's outcome, it is killed at the test's end."""
    child = subprocess.Popen(*args, **kwargs)
    test.addCleanup(lambda: child.poll() is None and child.kill())
    return child


def one_drop():
    return gbk(VOLTAGE + TIME + results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE)


class piped(unittest.TestCase):
    def test_drops_in_gbk(self):
        got = run(b"200\n20\n150 15\n500\n5\n250\n25\n")
        self.assertEqual(got.stdout, gbk(
            VOLTAGE + TIME + results("3.15867e-19", 2, "1.57933e-19") +
            VOLTAGE + TIME + results("6.61885e-19", 4, "1.65471e-19") +
            VOLTAGE + TIME + results("1.09303e-18", 7, "1.56147e-19") +
            VOLTAGE + TIME + results("1.77607e-19", 1, "1.77607e-19") + VOLTAGE))
        self.assertEqual(got.stderr, b"")
        self.assertEqual(got.returncode, 0)

    def test_special_values(self):
        got = run(b"400 50\n0 20\n200 -1\n-200 20\n1e999 20\n")
        self.assertEqual(got.stdout, gbk(
            VOLTAGE + TIME + results("3.66587e-20", 0, "inf") +
            VOLTAGE + TIME + results("inf", -2147483648, "-inf") +
            VOLTAGE + TIME + results("-nan", -2147483648, "-nan") +
            VOLTAGE + TIME + results("-3.15867e-19", -2, "1.57933e-19") +
            VOLTAGE + TIME + results("0", 0, "-nan") + VOLTAGE))
        self.assertEqual(got.returncode, 0)

    def test_bad_input_is_reported_and_asked_again(self):
        got = run("200\n２０\n20\n".encode("utf-8"))
        self.assertEqual(got.stdout, gbk(
            VOLTAGE + TIME + TIME + results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE))
        self.assertEqual(got.stderr, "oil_drop: line 2: not a number: ２０ (switch the input "
                         "method to half-width characters)".encode("utf-8") + LINE_END)
        self.assertEqual(got.returncode, 0)

    def test_input_ending_inside_a_drop_fails(self):
        got = run(b"200\n20\n150\n")
        self.assertEqual(got.stdout, gbk(
            VOLTAGE + TIME + results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE + TIME))
        self.assertEqual(got.stderr.count(LINE_END), 1)
        self.assertIn(b"input ended", got.stderr)
        self.assertEqual(got.returncode, 1)

    def test_no_input(self):
        got = run(b"")
        self.assertEqual((got.stdout, got.stderr, got.returncode), (gbk(VOLTAGE), b"", 0))

    def test_arguments_are_answered_without_reading_input(self):
        windows = LINE_END == b"\r\n"
        error = (b"oil_drop: unexpected argument '%s'" + LINE_END + b"Try 'oil_drop --help'." +
                 LINE_END)
        cases = [
            (["--help"], b"Usage: oil_drop [--help | --version]" + LINE_END, b"", 0),
            (["/?"], b"Usage: oil_drop" if windows else b"", b"" if windows else error % b"/?",
             0 if windows else 2),
            (["--version"], b"oil_drop " + VERSION.encode() + LINE_END, b"", 0),
            (["drops.txt"], b"", error % b"drops.txt", 2),
            (["--help", "200"], b"", error % b"200", 2),
        ]
        for arguments, out, err, status in cases:
            with self.subTest(arguments=arguments):
                # Standard input never ends: the program must not wait for it.
                child = popen(self, COMMAND + arguments, stdin=subprocess.PIPE,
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
        self.assertEqual(got.stderr, "oil_drop: line 1: not a number: 业".encode() + LINE_END)
        self.assertEqual(got.stdout, gbk(VOLTAGE + TIME + TIME +
                                         results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE))

    def test_a_ctrl_z_ends_a_file_only_on_windows(self):
        got = run(b"200 20\n\x1a150 15\n")
        if LINE_END == b"\r\n":
            self.assertEqual((got.stdout, got.stderr), (one_drop(), b""))
        else:
            self.assertEqual(got.stderr, b"oil_drop: line 2: not a number: \\x1a150\n")

    def test_a_spreadsheets_lines_and_glued_words(self):
        got = run(b"200,20\n\n150 15s\n200V 20\n")
        hint = b" (separate the readings with blanks; a decimal takes a point)"
        self.assertEqual(got.stdout, gbk(VOLTAGE + VOLTAGE + TIME +
                                         results("6.61885e-19", 4, "1.65471e-19") +
                                         VOLTAGE + VOLTAGE + VOLTAGE))
        self.assertEqual(got.stderr, LINE_END.join([
            b"oil_drop: line 1: not a number: 200,20" + hint,
            b"oil_drop: line 3: not a number: s (glued to 15, which the drop above took as its "
            b"time)",
            b"oil_drop: line 4: not a number: 200V", b""]))
        self.assertEqual(got.returncode, 0)

    def test_full_disk_is_an_error(self):
        with open("/dev/full", "wb") as full:
            got = run(b"200\n20\n" * 1000, stdout=full)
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
        got = run("２０\\\x9b\n".encode("utf-8"), env=dict(ENV, LC_ALL="C"))
        if LINE_END == b"\n":
            self.assertEqual(got.stderr, b"oil_drop: line 1: not a number: "
                             b"\\xef\\xbc\\x92\\xef\\xbc\\x90\\\\\\xc2\\x9b\n")
        else:  # Windows reads its typed words as UTF-8 in any case
            self.assertEqual(got.stderr, "oil_drop: line 1: not a number: ２０\\\\\\xc2\\x9b (switch "
                             "the input method to half-width characters)\r\n".encode())
        self.assertEqual(got.returncode, 0)


def have_locale(name):
    """Whether the C library has the locale; CI makes zh_CN.UTF-8 and zh_CN.GBK with localedef."""
    listed = subprocess.run(["locale", "-a"], stdout=subprocess.PIPE, text=True).stdout.split()
    return name.lower().replace("-", "") in (n.lower().replace("-", "") for n in listed)


class in_chinese(unittest.TestCase):
    """Messages in the user's language, in the character set where they are read."""

    def run_in(self, stdin, args=(), **env):
        return run(stdin, env=dict(os.environ, WINEDEBUG="-all", **env), args=list(args))

    @unittest.skipUnless(have_locale("zh_CN.UTF-8"), "no zh_CN.UTF-8 locale")
    def test_messages_in_a_utf8_locale(self):
        got = self.run_in(b"200\nabc\n", LC_ALL="zh_CN.UTF-8")
        self.assertEqual(got.stdout, gbk(VOLTAGE + TIME + TIME))
        self.assertEqual(got.stderr, LINE_END.join([
            "oil_drop：第 2 行：不是数字：abc".encode(),
            "oil_drop：输入在下落时间之前结束，最后一组读数丢失".encode(), b""]))
        self.assertEqual(got.returncode, 1)
        got = self.run_in(b"", LC_ALL="zh_CN.UTF-8", args=["--help"])
        self.assertTrue(got.stdout.startswith("用法：oil_drop".encode()), got.stdout)
        if LINE_END == b"\n":  # Windows asks for its UI language, which wine takes from LANG
            # LANGUAGE goes first, as in gettext; but the C locale is English whatever it says.
            got = self.run_in(b"abc\n", LANG="zh_CN.UTF-8", LANGUAGE="en", LC_ALL="")
            self.assertEqual(got.stderr, b"oil_drop: line 1: not a number: abc" + LINE_END)
        got = self.run_in(b"abc\n", LC_ALL="C.UTF-8", LANGUAGE="zh_CN")
        self.assertEqual(got.stderr, b"oil_drop: line 1: not a number: abc" + LINE_END)

    @unittest.skipIf("--windows" in sys.argv, "a GBK locale is the C library's")
    @unittest.skipUnless(have_locale("zh_CN.GBK"), "no zh_CN.GBK locale")
    def test_messages_in_a_gbk_locale(self):
        got = self.run_in("２０\n".encode("gbk"), LC_ALL="zh_CN.GBK")
        self.assertEqual(got.stderr, "oil_drop：第 1 行：不是数字：２０（请把输入法切换到半角字符）\n"
                         .encode("gbk"))
        got = self.run_in(b"", LC_ALL="zh_CN.GBK", args=["x"])
        self.assertEqual((got.stderr, got.returncode),
                         ("oil_drop：多余的参数“x”\n请尝试执行“oil_drop --help”来获取更多信息。\n"
                          .encode("gbk"), 2))

    @unittest.skipIf("--windows" in sys.argv, "the C library's reasons")
    @unittest.skipUnless(have_locale("zh_CN.UTF-8"), "no zh_CN.UTF-8 locale")
    def test_the_systems_reason_in_chinese(self):
        directory = os.open("/", os.O_RDONLY)
        try:
            got = self.run_in(directory, LC_ALL="zh_CN.UTF-8")
        finally:
            os.close(directory)
        self.assertTrue(got.stderr.startswith("oil_drop：读取标准输入出错：".encode()), got.stderr)
        self.assertEqual(got.returncode, 1)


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
        closed = subprocess.run(["sh", "-c", 'exec "$@" <&-', "sh"] + COMMAND,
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
            got = run(b"abc\n200 20\n", stderr=full)
            self.assertEqual((got.stdout, got.returncode), (gbk(VOLTAGE) + one_drop(), 1))

    def test_non_blocking_input_is_waited_for(self):
        read_end, write_end = os.pipe()
        os.set_blocking(read_end, False)  # the child shares this open file, and its flag
        child = popen(self, COMMAND, stdin=read_end, stdout=subprocess.PIPE,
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
        self.assertLess(usage.ru_utime + usage.ru_stime, 0.3)

    def test_non_blocking_output_to_a_slow_reader_loses_nothing(self):
        read_end, write_end = os.pipe()
        os.set_blocking(write_end, False)
        drops = 5000
        with tempfile.TemporaryFile() as readings:
            readings.write(b"200 20\n" * drops)
            readings.seek(0)
            child = popen(self, COMMAND, stdin=readings, stdout=write_end,
                          stderr=subprocess.PIPE, env=ENV)
        os.close(write_end)
        time.sleep(0.5)  # the pipe fills and the program meets EAGAIN
        with os.fdopen(read_end, "rb") as reader:
            out = read_all(reader)
        _, err = child.communicate(timeout=DEADLINE)
        self.assertEqual(out, gbk(VOLTAGE + TIME + results("3.15867e-19", 2, "1.57933e-19")) *
                         drops + gbk(VOLTAGE))
        self.assertEqual((err, child.returncode), (b"", 0))

    def test_a_40_megabyte_number_takes_little_memory(self):
        child = popen(self, COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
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


class terminal(unittest.TestCase):
    """The program on a pseudo-terminal, as a person at the console meets it."""

    def setUp(self):
        if LINE_END != b"\n":
            self.skipTest("the console case drives the Windows program")
        self.fd = None
        self.pid = 0

    def start(self):
        import pty
        self.tearDown()  # what a failed case before this one left
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.environ["LC_ALL"] = "C.UTF-8"
            os.execvp(COMMAND[0], COMMAND)
        self.seen = b""

    def stop(self):
        """Waits for the program to end; its exit status."""
        deadline = time.monotonic() + DEADLINE
        while not (reaped := os.waitpid(self.pid, os.WNOHANG))[0]:
            if time.monotonic() > deadline:
                self.fail(f"still running; the terminal shows {self.seen!r}")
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
        while wanted not in self.seen:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                self.fail(f"waited for {wanted!r}, saw {self.seen!r}")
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

    def test_one_end_of_input_is_enough_and_messages_start_a_line(self):
        # Typed, then Ctrl-D twice: the first sends the text without a line end, the second is
        # the end of input; nothing more is asked for.
        voltage, time_prompt = VOLTAGE.encode("utf-8"), TIME.encode("utf-8")
        cases = [
            (b"abc", voltage + b"abc\r\noil_drop: not a number: abc\r\n" + voltage + b"\r\n", 0),
            (b"200", voltage + b"200" + time_prompt + b"\r\noil_drop: input ended before the "
             b"fall time; the last drop was lost\r\n", 1),
            (b"200 20", b"200 20" + time_prompt + "电荷电压".encode("utf-8"), 0),
            # Not a Ctrl-D case: the time prompt came after the typed line, so the cursor is
            # behind it, and the message needs a line of its own.
            (b"200 abc\n", b"200 abc\r\n" + time_prompt + b"\r\noil_drop: not a number: abc\r\n" +
             time_prompt + b"\r\noil_drop: input ended", 1),
            # Typed ahead: the terminal echoed xyz before the prompt that it answers.
            (b"abc\nxyz\n", b"abc\r\nxyz\r\noil_drop: not a number: abc\r\n" + voltage +
             b"\r\noil_drop: not a number: xyz\r\n" + voltage + b"\r\n", 0),
        ]
        for typed, shown, status in cases:
            with self.subTest(typed=typed):
                self.start()
                self.read_until(voltage)
                os.write(self.fd, typed + b"\x04\x04")
                self.read_until(shown)
                if status == 0:
                    self.read_until(voltage + b"\r\n")
                self.assertEqual(self.stop(), status)


class console(unittest.TestCase):
    """The Windows program at wine's console on a UTF-8 terminal, whatever the console's code page."""

    # wine draws the screen with escape sequences and may move the cursor over spaces rather than
    # write them: only the characters printed and the line ends count, blanks aside.
    ESCAPE = re.compile(rb"\x1b(\[[0-?]*[ -/]*[@-~]|\][^\x07\x1b]*(\x07|\x1b\\)|[ -/]*[0-~])")

    def setUp(self):
        if LINE_END != b"\r\n":
            self.skipTest("wine's console is the Windows program's")
        self.pid = 0

    def start(self, locale="C.UTF-8"):
        """Starts the program at wine's console; wine takes the UI language from the locale."""
        import pty
        import tty
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            tty.setraw(0)  # wine's console reads the keys itself; Enter is then a carriage return
            os.environ.update(LC_ALL=locale, WINEDEBUG="-all")
            os.execvp(COMMAND[0], COMMAND)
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
        while (found := self.text().find(wanted, self.matched)) < 0:
            left = deadline - time.monotonic()
            if left <= 0 or not self.read(left):
                self.fail(f"waited for {wanted!r}, the screen shows {self.text()[self.matched:]!r}")
        self.matched = found + len(wanted)

    def test_chinese_texts_and_typed_words_at_the_console(self):
        self.start()
        self.shows(VOLTAGE, seconds=120)  # before anything is typed; wine may start slowly
        os.write(self.fd, b"200\r")
        self.shows(TIME)
        os.write(self.fd, b"20\r")
        self.shows(results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE)
        os.write(self.fd, "２０\r".encode("utf-8"))
        self.shows("２０\noil_drop: not a number: ２０ (switch the input method to half-width "
                   "characters)\n" + VOLTAGE)
        os.write(self.fd, b"2\x1a0\r")  # a Ctrl-Z inside a line is no end
        self.shows("2^Z0\noil_drop: not a number: 2\\x1a0\n" + VOLTAGE)
        os.write(self.fd, b"2\r")
        self.shows(TIME)
        os.write(self.fd, b"20\r")
        self.shows(results("3.15867e-17", 197, "1.60338e-19") + VOLTAGE)
        os.write(self.fd, b"\x1a\r")  # Ctrl-Z Enter
        deadline = time.monotonic() + 60
        while not (reaped := os.waitpid(self.pid, os.WNOHANG))[0] and time.monotonic() < deadline:
            if not self.read(0.5):
                time.sleep(0.5)
        self.assertTrue(reaped[0], f"still running; the screen shows {self.text()[self.matched:]!r}")
        self.pid = 0
        self.assertEqual(os.waitstatus_to_exitcode(reaped[1]), 0)

    @unittest.skipUnless(have_locale("zh_CN.UTF-8"), "no zh_CN.UTF-8 locale for wine's terminal")
    def test_messages_in_chinese_at_the_console(self):
        self.start("zh_CN.UTF-8")
        self.shows(VOLTAGE, seconds=120)
        os.write(self.fd, "200。\r".encode("utf-8"))
        self.shows("200。\noil_drop：不是数字：200。（请把输入法切换到半角字符）\n" + VOLTAGE)
        os.write(self.fd, b"\x1a\r")
        self.shows("\n")


if __name__ == "__main__":
    args = sys.argv[1:]
    if args and args[0] == "--windows":
        LINE_END = b"\r\n"
        args = args[1:]
    COMMAND = args
    if LINE_END == b"\r\n":
        run()  # wine's first start sets up its prefix and says so on standard error
    unittest.main(argv=[sys.argv[0]], verbosity=2)
