import os
import subprocess
import sys
import tempfile
import unittest

import end_to_end_common as common
from end_to_end_common import TIME, VOLTAGE, results, run, written

V, T = VOLTAGE, TIME
DROPS = b"200 20\n150 15\n400 50\n"  # two drops counted, one whose count is 0
ANSWERS = (V + T + results("3.15867e-19", 2, "1.57933e-19") + V + T +
           results("6.61885e-19", 4, "1.65471e-19") + V + T + results("3.66587e-20", 0, "inf") + V)


def summary_of(messages):
    return ("油滴数drops=2\n剔除数left_out=1\n" f"提示数messages={messages}\n"
            "平均电荷值mean_electron=1.61702e-19\n"
            "标准差standard_deviation=5.33018e-21\n标准误差standard_error=3.769e-21\n"
            "拟合电荷值fitted_electron=1.63964e-19\n相对误差relative_error=0.927%\n")


IMPOSSIBLE = ("this cannot be a drop's charge: it is less than half an elementary charge, and every "
              "drop carries at least one")
LOST = "one reading on this line, where each line holds a drop's voltage and its fall time; the drop was lost"


class summary(unittest.TestCase):
    """The experiment's result after the drops: asked for with --summary where no terminal shows it."""

    def test_the_summary_alone(self):
        self.assertEqual(run(DROPS).stdout, written(ANSWERS))  # none unless asked for
        got = run(DROPS, args=["--summary"])
        # No dialogue: the summary, in the labels' encoding, with the input's messages counted.
        self.assertEqual((got.stdout, got.stderr, got.returncode),
                         (written(summary_of(1)), written(f"oil_drop: line 3: {IMPOSSIBLE}\n"), 1))
        # Into one file with the messages, in order: a reading a line, and a drop lost at the end.
        got = run(b"200\n20\n150\n15\n400\n50\n150\n", args=["--summary"], stderr=subprocess.STDOUT)
        self.assertEqual(got.stdout, written(
            f"oil_drop: line 5: {IMPOSSIBLE}\noil_drop: line 7: input ended before this voltage's fall time; the drop "
            "was lost\n" + summary_of(2)))
        got = run(DROPS + b"150\n", args=["--summary"], stderr=subprocess.STDOUT)
        self.assertEqual(got.stdout, written(
            f"oil_drop: line 3: {IMPOSSIBLE}\noil_drop: line 4: {LOST}\n" + summary_of(2)))

    def test_a_summary_after_each_file_and_after_all(self):
        # A drop that lost its time at a file's end is not computed, so it is neither counted nor
        # left out; every file's block counts its messages, 0 included.
        with tempfile.TemporaryDirectory() as folder:
            for name, readings in (("a.txt", b"200 20\n400 50\n150"), ("b.txt", b"150 15\n")):
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(readings)
            got = run(b"", args=["--summary", "a.txt", "b.txt"], cwd=folder)
        self.assertEqual(got.stdout, written(
            "文件file=a.txt\n油滴数drops=1\n剔除数left_out=1\n提示数messages=2\n"
            "平均电荷值mean_electron=1.57933e-19\n拟合电荷值fitted_electron=1.57933e-19\n"
            "相对误差relative_error=1.43%\n"
            "文件file=b.txt\n油滴数drops=1\n剔除数left_out=0\n提示数messages=0\n"
            "平均电荷值mean_electron=1.65471e-19\n"
            "拟合电荷值fitted_electron=1.65471e-19\n相对误差relative_error=3.28%\n"
            "文件数files=2\n" + summary_of(2)))
        self.assertEqual(got.stderr, written(f"oil_drop: a.txt:2: {IMPOSSIBLE}\noil_drop: a.txt:3: {LOST}\n"))
        self.assertEqual(got.returncode, 1)

    def test_the_spread_of_drops_that_agree_to_the_last_bit(self):
        # Their electrons are 2^-115 C apart, a bit, and no more: the standard deviation is
        # 2^-115 / sqrt(2) and the standard error 2^-116, as tools/summary_exact.py works them out.
        got = run(b"13.537102787820645 25\n-30.269145232290086 15\n", args=["--summary"])
        self.assertIn(written("标准差standard_deviation=1.7023e-35\n标准误差standard_error=1.20371e-35\n"),
                      got.stdout)

    @unittest.skipIf(not os.path.exists("/dev/full"), "needs /dev/full")
    def test_a_summary_that_cannot_be_written(self):
        for args in (["--summary"], ["--svg"]):
            with self.subTest(args), open("/dev/full", "wb") as full:
                got = run(DROPS, args=args, stdout=full)
                self.assertEqual((got.stderr.count(b"write error"), got.returncode), (1, 1))


class picture(unittest.TestCase):
    """--svg: the same reading as the dialogue's, and a picture of it for a browser."""

    def drawn(self, got):
        """The picture's root and the titles of its drops' points."""
        from xml.etree import ElementTree
        root = ElementTree.fromstring(got.stdout)  # well-formed, or it fails
        svg = "{http://www.w3.org/2000/svg}"
        titles = [c.find(svg + "title").text for c in root.iter(svg + "circle")
                  if c.find(svg + "title") is not None]
        return root, titles

    def test_the_reading_is_the_dialogues(self):
        readings = b"200 20\nabc\n150 15\n400 50\n150\n"
        dialogue, got = run(readings), run(readings, args=["--svg"])
        self.assertEqual((got.stderr, got.returncode), (dialogue.stderr, dialogue.returncode))
        root, titles = self.drawn(got)
        self.assertTrue(root.get("viewBox"))
        self.assertEqual([t.splitlines()[0] for t in titles],
                         ["standard input, line 1", "standard input, line 3"])
        self.assertIn("6.61885e-19", titles[1])
        # The drop whose count is 0 is not drawn, and is counted on the picture, with the messages
        # said: the word refused, the impossible drop and the one lost at the end.
        self.assertIn(">drops left out: 1<", got.stdout.decode("utf-8"))
        self.assertIn(">messages: 3<", got.stdout.decode("utf-8"))
        self.assertIn(">drops read from standard input<", got.stdout.decode("utf-8"))

    def test_a_class_in_one_picture_in_the_messages_language(self):
        odd = "b&'.txt" if "--windows" in sys.argv else "b&<.txt"  # XML's to escape, as Windows allows
        with tempfile.TemporaryDirectory() as folder:
            for name in ("a.txt", odd):
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(b"200 20\n" if name == "a.txt" else b"# x\n150 15\n")
            got = run(b"", args=["--svg", "a.txt", odd], cwd=folder,
                      env=dict(common.ENV, LC_ALL="zh_CN.UTF-8"))
        self.assertEqual((got.stderr, got.returncode), (b"", 0))
        root, titles = self.drawn(got)
        self.assertTrue(root.get("{http://www.w3.org/XML/1998/namespace}lang").startswith("zh"))
        self.assertEqual(sorted(t.splitlines()[0] for t in titles), ["a.txt，第 1 行", odd + "，第 2 行"])
        self.assertIn(">油滴数：2<", got.stdout.decode("utf-8"))
        self.assertIn(">数据来自 2 个文件<", got.stdout.decode("utf-8"))
