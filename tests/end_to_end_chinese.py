import os
import subprocess
import sys
import tempfile
import unittest

import end_to_end_common as common
from end_to_end_common import TIME, VOLTAGE, have_locale, results, run, written


class in_chinese(unittest.TestCase):
    """Messages in the user's language, in the character set where they are read."""

    def run_in(self, stdin, args=(), stdout=None, stderr=subprocess.PIPE, **env):
        """Runs the program in a folder of its own, which holds no file."""
        with tempfile.TemporaryDirectory() as folder:
            return run(stdin, env=dict(os.environ, WINEDEBUG="-all", **env), args=list(args),
                       stdout=stdout or subprocess.PIPE, stderr=stderr, cwd=folder)

    @unittest.skipUnless(have_locale("zh_CN.UTF-8"), "no zh_CN.UTF-8 locale")
    def test_messages_in_a_utf8_locale(self):
        got = self.run_in(b"200\nabc\n", LC_ALL="zh_CN.UTF-8")
        self.assertEqual(got.stdout, written(VOLTAGE + TIME + TIME))
        self.assertEqual(got.stderr, written("oil_drop：第 2 行：不是数字：abc\n"
                                             "oil_drop：第 1 行：输入在这个平衡电压的下落时间之前结束，"
                                             "这一组读数丢失\n"))
        self.assertEqual(got.returncode, 1)
        got = self.run_in(b"", LC_ALL="zh_CN.UTF-8", args=["--help"])
        self.assertTrue(got.stdout.startswith(written("用法：oil_drop")), got.stdout)
        if common.LINE_END == b"\n":  # Windows asks for its UI language, which wine takes from LANG
            # LANGUAGE goes first, as in gettext; but the C locale is English whatever it says.
            got = self.run_in(b"x1\n", LANG="zh_CN.UTF-8", LANGUAGE="en", LC_ALL="")
            self.assertEqual(got.stderr, b"oil_drop: line 1: not a number: x1" + common.LINE_END)
        got = self.run_in(b"x1\n", LC_ALL="C.UTF-8", LANGUAGE="zh_CN")
        self.assertEqual(got.stderr, b"oil_drop: line 1: not a number: x1" + common.LINE_END)
        # A Chinese file name or option given as an argument is shown as typed (on Windows not in
        # the ANSI code page's bytes). Windows' C runtime has its reasons in English only.
        got = self.run_in(b"", LC_ALL="zh_CN.UTF-8", args=["数据.txt"])
        reason = "No such file or directory" if common.LINE_END == b"\r\n" else "没有那个文件或目录"
        self.assertEqual((got.stderr, got.returncode),
                         (written(f"oil_drop：数据.txt：{reason}\n"), 1))
        got = self.run_in(b"", LC_ALL="zh_CN.UTF-8", args=["--数据"])
        self.assertEqual((got.stderr, got.returncode),
                         (written("oil_drop：无法识别的选项“--数据”\n"
                                  "请尝试执行“oil_drop --help”来获取更多信息。\n"), 2))

    def test_one_encoding_for_one_destination(self):
        """Results and messages into one file: one text, in the destination's encoding, with the
        words shown as they were typed, whatever the file's encoding."""
        windows = common.LINE_END == b"\r\n"
        drop = VOLTAGE + TIME + results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE
        full_width = "（请把输入法切换到半角字符）"
        # Full-width digits read as theirs; the full stop after them does not.
        readings = "200 20\n２１５。 22.4\n电压,时间\n"
        transcript = (drop + "oil_drop：第 2 行：不是数字：２１５。" + full_width + "\n" + VOLTAGE +
                      "oil_drop：第 3 行：不是数字：电压,时间\n" + VOLTAGE)
        english = (drop + "oil_drop: line 2: not a number: \\xef\\xbc\\x92\\xef\\xbc\\x91"
                   "\\xef\\xbc\\x95\\xe3\\x80\\x82 (switch the input method to half-width "
                   "characters)\n" + VOLTAGE +
                   "oil_drop: line 3: not a number: \\xe7\\x94\\xb5\\xe5\\x8e\\x8b,\\xe6\\x97\\xb6"
                   "\\xe9\\x97\\xb4\n" + VOLTAGE)
        bom = b"\xef\xbb\xbf"
        cases = [
            # (locale, the file's bytes, what comes out, in what encoding)
            ("zh_CN.UTF-8", readings.encode(), transcript, "gbk" if windows else "utf-8"),
            ("zh_CN.UTF-8", readings.encode("gbk"), transcript, "gbk" if windows else "utf-8"),
            ("zh_CN.UTF-8", bom + readings.encode(), transcript, "gbk" if windows else "utf-8"),
        ]
        if not windows:  # a GB locale, and one that cannot show Chinese, are the C library's
            cases += [
                ("zh_CN.GBK", readings.encode(), transcript, "gbk"),
                ("zh_CN.GBK", readings.encode("gbk"), transcript, "gbk"),
                ("zh_CN.GBK", bom + readings.encode(), transcript, "gbk"),
                ("C", readings.encode(), english, "gbk"),  # the five texts' own bytes
            ]
        for locale, raw, text, encoding in cases:
            if not have_locale(locale) and locale != "C":
                continue
            with self.subTest(locale=locale, raw=raw[:12]), tempfile.TemporaryFile() as both:
                got = self.run_in(raw, LC_ALL=locale, stdout=both, stderr=subprocess.STDOUT)
                both.seek(0)
                self.assertEqual(both.read(), text.encode(encoding).replace(b"\n", common.LINE_END))
                self.assertEqual(got.returncode, 1)

    @unittest.skipIf("--windows" in sys.argv, "a GBK locale is the C library's")
    @unittest.skipUnless(have_locale("zh_CN.GBK"), "no zh_CN.GBK locale")
    def test_no_byte_that_is_no_character_is_shown_raw(self):
        # GBK rejects A1 9B; 9B alone would be a terminal's CSI.
        got = self.run_in(b"x\xa1\x9b31m\n", LC_ALL="zh_CN.GBK")
        self.assertEqual(got.stderr, "oil_drop：第 1 行：不是数字：x\\xa1\\x9b31m\n".encode("gbk"))

    @unittest.skipIf("--windows" in sys.argv, "a GBK locale is the C library's")
    @unittest.skipUnless(have_locale("zh_CN.GBK"), "no zh_CN.GBK locale")
    def test_messages_in_a_gbk_locale(self):
        got = self.run_in("２０。\n".encode("gbk"), LC_ALL="zh_CN.GBK")
        self.assertEqual(got.stderr, "oil_drop：第 1 行：不是数字：２０。（请把输入法切换到半角字符）\n"
                         .encode("gbk"))
        # A UTF-16 file is read as the text it holds, and shown as typed.
        got = self.run_in("２０。\r\n".encode("utf-16"), LC_ALL="zh_CN.GBK")
        self.assertEqual(got.stderr, "oil_drop：第 1 行：不是数字：２０。（请把输入法切换到半角字符）\n"
                         .encode("gbk"))
        got = self.run_in(b"", LC_ALL="zh_CN.GBK", args=["x"])
        self.assertEqual((got.stderr, got.returncode),
                         ("oil_drop：x：没有那个文件或目录\n".encode("gbk"), 1))
        got = self.run_in(b"", LC_ALL="zh_CN.GBK", args=["-x"])
        self.assertEqual((got.stderr, got.returncode),
                         ("oil_drop：无法识别的选项“-x”\n请尝试执行“oil_drop --help”来获取更多信息。\n"
                          .encode("gbk"), 2))

    @unittest.skipIf("--windows" in sys.argv, "a GB locale is the C library's")
    @unittest.skipUnless(have_locale("zh_CN.UTF-8"), "no zh_CN.UTF-8 locale")
    def test_the_gb_bytes_are_an_outside_encoders(self):
        # Every message, the usage, and the labels, written in each GB locale, against Python's
        # own encoder applied to what the program writes in UTF-8.
        words = b"abc\n200mV\n\xef\xbc\x92\xe3\x80\x82\n1,2\n200\n20 30\n40\n"
        # The messages of a drop a line, and of a file with a column heading.
        drop_a_line = (b"200 20\n150\n1 200 20\n200 20 30\n200 20 abc\nU=200 20\n200 20V\n"
                       b"200 20min\n")
        headed = ["U/V t/s n\n200 20 x\n200 20 1 2\n200\n".encode(), "电压,时间\n200,\n".encode(),
                  b"U/kV t/s\n200 20\n"]
        directory = os.open("/", os.O_RDONLY)
        self.addCleanup(os.close, directory)
        with open("/dev/full", "wb") as full:
            runs = [dict(stdin=words), dict(stdin=drop_a_line), *[dict(stdin=h) for h in headed],
                    dict(stdin=b"", args=["--help"]),
                    dict(stdin=b"", args=["x"]), dict(stdin=b"", args=["-x"]),
                    dict(stdin=b"", args=["学生一.txt"]), dict(stdin=directory),
                    dict(stdin=b"200 20\n", stdout=full)]
            locales = [(locale, codec) for locale, codec in
                       [("zh_CN.GBK", "gbk"), ("zh_CN.GB2312", "gb2312")] if have_locale(locale)]
            if not locales:
                self.skipTest("no GB locale")
            for locale, codec in locales:
                for case in runs:
                    with self.subTest(locale=locale, case=case):
                        utf8 = self.run_in(LC_ALL="zh_CN.UTF-8", **case)
                        # The shell of a GB locale gives the arguments in its own encoding.
                        in_gb = dict(case, args=[a.encode(codec) for a in case.get("args", [])])
                        gb = self.run_in(LC_ALL=locale, **in_gb)
                        self.assertTrue(utf8.stderr or utf8.stdout)
                        self.assertEqual(gb.stderr, utf8.stderr.decode().encode(codec))
                        if case.get("stdout") is None:
                            self.assertEqual(gb.stdout, utf8.stdout.decode().encode(codec))

    @unittest.skipIf("--windows" in sys.argv, "the C library's reasons")
    @unittest.skipUnless(have_locale("zh_CN.UTF-8"), "no zh_CN.UTF-8 locale")
    def test_the_systems_reason_in_chinese(self):
        directory = os.open("/", os.O_RDONLY)
        try:
            got = self.run_in(directory, LC_ALL="zh_CN.UTF-8")
        finally:
            os.close(directory)
        self.assertEqual(got.stderr, "oil_drop：读取标准输入出错：是一个目录\n".encode())
        self.assertEqual(got.returncode, 1)
        # A folder given as a file, with the same reason.
        got = self.run_in(b"200 20\n", LC_ALL="zh_CN.UTF-8", args=["/", "-"])
        self.assertEqual(got.stderr, "oil_drop：/：是一个目录\n".encode())
        self.assertEqual(got.returncode, 1)
