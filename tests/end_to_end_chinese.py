import os
import sys
import unittest

import end_to_end_common as common
from end_to_end_common import TIME, VOLTAGE, gbk, have_locale, run


class in_chinese(unittest.TestCase):
    """Messages in the user's language, in the character set where they are read."""

    def run_in(self, stdin, args=(), **env):
        return run(stdin, env=dict(os.environ, WINEDEBUG="-all", **env), args=list(args))

    @unittest.skipUnless(have_locale("zh_CN.UTF-8"), "no zh_CN.UTF-8 locale")
    def test_messages_in_a_utf8_locale(self):
        got = self.run_in(b"200\nabc\n", LC_ALL="zh_CN.UTF-8")
        self.assertEqual(got.stdout, gbk(VOLTAGE + TIME + TIME))
        self.assertEqual(got.stderr, common.LINE_END.join([
            "oil_drop：第 2 行：不是数字：abc".encode(),
            "oil_drop：输入在下落时间之前结束，最后一组读数丢失".encode(), b""]))
        self.assertEqual(got.returncode, 1)
        got = self.run_in(b"", LC_ALL="zh_CN.UTF-8", args=["--help"])
        self.assertTrue(got.stdout.startswith("用法：oil_drop".encode()), got.stdout)
        if common.LINE_END == b"\n":  # Windows asks for its UI language, which wine takes from LANG
            # LANGUAGE goes first, as in gettext; but the C locale is English whatever it says.
            got = self.run_in(b"abc\n", LANG="zh_CN.UTF-8", LANGUAGE="en", LC_ALL="")
            self.assertEqual(got.stderr, b"oil_drop: line 1: not a number: abc" + common.LINE_END)
        got = self.run_in(b"abc\n", LC_ALL="C.UTF-8", LANGUAGE="zh_CN")
        self.assertEqual(got.stderr, b"oil_drop: line 1: not a number: abc" + common.LINE_END)
        # A Chinese file name given as an argument is shown as typed (on Windows not in the ANSI
        # code page's bytes).
        got = self.run_in(b"", LC_ALL="zh_CN.UTF-8", args=["数据.txt"])
        self.assertEqual((got.stderr, got.returncode),
                         (common.LINE_END.join(["oil_drop：多余的参数“数据.txt”".encode(),
                                                "请尝试执行“oil_drop --help”来获取更多信息。".encode(),
                                                b""]), 2))

    @unittest.skipIf("--windows" in sys.argv, "a GBK locale is the C library's")
    @unittest.skipUnless(have_locale("zh_CN.GBK"), "no zh_CN.GBK locale")
    def test_messages_in_a_gbk_locale(self):
        got = self.run_in("２０\n".encode("gbk"), LC_ALL="zh_CN.GBK")
        self.assertEqual(got.stderr, "oil_drop：第 1 行：不是数字：２０（请把输入法切换到半角字符）\n"
                         .encode("gbk"))
        # A UTF-16 file is read as the text it holds, which GBK can show only escaped.
        got = self.run_in("２０\r\n".encode("utf-16"), LC_ALL="zh_CN.GBK")
        self.assertEqual(got.stderr, "oil_drop：第 1 行：不是数字：\\xef\\xbc\\x92\\xef\\xbc\\x90（请把"
                         "输入法切换到半角字符）\n".encode("gbk"))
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
