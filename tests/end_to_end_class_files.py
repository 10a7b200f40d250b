import csv
import io
import os
import re
import tempfile
import unittest

import end_to_end_common as common
from end_to_end_common import run, written

BOM = b"\xef\xbb\xbf"
ONE = ("one reading on this line, where each line holds a drop's voltage and its fall time; the drop "
       "was lost")
TWO = ("2 readings on one line, where each line holds one reading; the voltage on line %d was lost "
       "with them")
CROWDED = "%d readings on one line; a line holds a drop's voltage and its fall time"
NUMBERED = (" (is the first column a drop number? name the columns in a heading line, as in No "
            "voltage time)")
HEADING = " (name the columns in a heading line, as in voltage time1 time2)"
CELLS = "%d cells on this line, where the heading names %d"
COMMA = (" (separate the readings with blanks and write a decimal with a point, or name the columns "
         "in a heading line)")
HALF_WIDTH = " (switch the input method to half-width characters)"
UNIT = " (write the voltage in volts and the fall time in seconds, as in 200 or 200V, 20 or 20s)"
SWAPPED = (" (are the voltage and the fall time swapped? the voltage comes first, in volts, then the "
           "time, in seconds)")
REMARK = " (the drop was not computed; a remark goes after #)"
BESIDE = "a remark beside the readings: %s; the drop was not computed"
LABELS = " (label both readings, each once, as in U=200 t=20, or neither)"
MIXED = "one reading labelled and the other not, or one named twice: "
LONE = ("one reading on this line, where each line holds a drop's voltage and its fall time; the drop "
        "was lost")
WRONG_UNIT = ("the column %s is not in volts or seconds; the readings must be in volts and seconds, "
              "and no line below it was read")


def u(text):
    return text.encode()


def gbk(text):
    return text.encode("gbk")


# Several timings: the drop's time is their mean, in the shortest text that reads back to it.
MEANS = f"200 {(19.8 + 20.1 + 20.4) / 3!r}\n236 {(18.6 + 18.5 + 18.8) / 3!r}\n".encode()

# (what, the file as a student saved it, the clean `voltage time` file of the same drops, the
# messages as (line, text))
READ = [
    ("drop numbers under their heading", u("序号 电压 时间\n1 130 12\n2 236 18.6\n"),
     b"130 12\n236 18.6\n", []),
    ("counts under their heading, one left empty", u("U/V t/s n\n301 15.6 2\n236 18.6\n"),
     b"301 15.6\n236 18.6\n", []),
    ("three timings", u("电压 时间1 时间2 时间3\n200 19.8 20.1 20.4\n236 18.6 18.5 18.8\n"), MEANS, []),
    ("a remark column, with and without a remark",
     u("电压(V) 时间(s) 备注\n236 18.6\n198 27.3 3\n215 22.4 # 好\n"),
     b"236 18.6\n198 27.3\n215 22.4\n", []),
    ("the time's column first", u("时间(s) 电压(V)\n18.6 236\n27.3 198\n"), b"236 18.6\n198 27.3\n", []),
    ("Excel's CSV in UTF-8 with a mark",
     BOM + u('电压,时间\r\n272,16.6\r\n"236","18.6"\r\n198 27.3\r\n'),
     b"272 16.6\n236 18.6\n198 27.3\n", []),
    ("Excel's CSV in GBK", gbk("电压,时间\r\n272,16.6\r\n236,18.6\r\n"), b"272 16.6\n236 18.6\n", []),
    ("Excel's CSV with empty cells beside", gbk("序号,电压,时间,备注\r\n1,272,16.6,\r\n2,236,18.6,\r\n"),
     b"272 16.6\n236 18.6\n", []),
    ("cells split by semicolons", u("电压;时间\r\n272;16.6\r\n"), b"272 16.6\n", []),
    ("labels", u("U=263 t=11.02\nt=20 U=200\nU = 236 t = 18.6\n电压：198 时间：27.3\nU＝312.5 t：9.8\n"
                 "平衡电压voltage=200 下落时间time=20\n"),
     b"263 11.02\n200 20\n236 18.6\n198 27.3\n312.5 9.8\n200 20\n", []),
    ("units", u("105V 14.8s\n334 V 9 s\n200伏 20秒\n236v 18.6S\n200伏特 20秒\n"),
     b"105 14.8\n334 9\n200 20\n236 18.6\n200 20\n", []),
    ("full-width digits and blanks", u("１１９ ２７．３\n225　18.4\n＋２３６ １８６Ｅ－１\n"),
     b"119 27.3\n225 18.4\n236 18.6\n", []),
    ("a refused first line, then a heading",
     u("Group 3 Zhang Wei 2026-12-18\nU/V t/s\n236 18.6\n198 27.3\n"), b"236 18.6\n198 27.3\n",
     [(1, "not a number: Group")]),
    ("a forgotten reading costs one drop", u("236 18.6\n215\n198 27.3\n312.5 9.8\n"),
     b"236 18.6\n198 27.3\n312.5 9.8\n", [(2, ONE)]),
    ("a line of two in a file of a reading a line", u("236\n18.6\n215\n22.4 198\n312.5\n9.8\n"),
     b"236 18.6\n312.5 9.8\n", [(4, TWO % 3)]),
]

# The forms that stay refused, beside those read: each costs its own line's drop and no other.
REFUSED = [
    ("drop numbers without a heading", u("1 130 12\n2 236 18.6\n236 18.6\n"), b"236 18.6\n",
     [(1, CROWDED % 3 + NUMBERED), (2, CROWDED % 3 + NUMBERED)]),
    ("a comma table without a heading", u("272,16.6\r\n236 18.6\r\n"), b"236 18.6\n",
     [(1, "not a number: 272,16.6" + COMMA)]),
    ("a decimal comma", u("236 18,6\n198 27.3\n"), b"198 27.3\n", [(1, "not a number: 18,6" + COMMA)]),
    ("a decimal comma under a semicolon heading", u("电压;时间\n272;16,6\n236;18.6\n"), b"236 18.6\n",
     [(2, "not a number: 16,6" + COMMA)]),
    ("a full stop or comma for a point", u("236 18。6\n236 18，6\n１１９、５ 20\n198 27.3\n"), b"198 27.3\n",
     [(1, "not a number: 18。6" + HALF_WIDTH), (2, "not a number: 18，6" + HALF_WIDTH),
      (3, "not a number: １１９、５" + HALF_WIDTH)]),
    ("scaled units", u("200mV 20\n200 20ms\n0.2kV 20\n200 0.3min\n236 18.6\n"), b"236 18.6\n",
     [(1, "not a number: 200mV" + UNIT), (2, "not a number: 20ms" + UNIT),
      (3, "not a number: 0.2kV" + UNIT), (4, "not a number: 0.3min" + UNIT)]),
    ("a unit on the other reading", u("200 20V\n20s 200\n236 18.6\n"), b"236 18.6\n",
     [(1, "not a number: 20V" + SWAPPED), (2, "not a number: 20s" + SWAPPED)]),
    ("a remark without #", u("236 18.6 好\n198 27.3\n"), b"198 27.3\n",
     [(1, "not a number: 好" + REMARK)]),
    ("a word in a heading's remark column", u("电压(V) 时间(s) 备注\n236 18.6 好\n198 27.3 作废\n215 22.4\n"),
     b"215 22.4\n", [(2, BESIDE % "好"), (3, BESIDE % "作废")]),
    ("a short or long line under a heading", u("U/V t/s n\n236\n236 18.6 2 5\n198 27.3\n"), b"198 27.3\n",
     [(2, LONE), (3, CELLS % (4, 3))]),
    ("a timing short or over", u("电压 时间1 时间2 时间3\n200 19.8 20.1\n200 19.8 20.1 20.4 20.5\n"
                                 "236 18.6 18.5 18.8\n"),
     MEANS.splitlines(True)[1], [(2, CELLS % (3, 4)), (3, CELLS % (5, 4))]),
    ("an empty reading cell", gbk("序号,电压,时间\r\n1,,16.6\r\n2,236,18.6\r\n"), b"236 18.6\n",
     [(2, "an empty cell where the heading names a reading")]),
    ("a label named twice, or a reading unlabelled",
     u("U=200 U=20\nt=20 t=200\nU=200 20\n200 t=20\n236 18.6\n"), b"236 18.6\n",
     [(1, MIXED + "U=20" + LABELS), (2, MIXED + "t=200" + LABELS),
      (3, MIXED + "20" + LABELS), (4, MIXED + "t=20" + LABELS)]),
    ("a heading with an unknown name", u("电压 时间 温度\n236 18.6 25\n198 27.3\n"), b"198 27.3\n",
     [(2, CROWDED % 3 + HEADING)]),
    ("kilovolts: no line below is read", u("U/kV t/s\n0.236 18.6\n0.198 27.3\n\n198 27.3\n"), b"",
     [(1, WRONG_UNIT % "U/kV")]),
    ("milliseconds", u("电压 t/ms\n236 18600\n"), b"", [(1, WRONG_UNIT % "t/ms")]),
    ("hours in GBK, the names apart by ideographic spaces", gbk("Time2/小时　　Voltage[V]\n\n0 0\n236 18.6\n"), b"",
     [(1, WRONG_UNIT % "Time2/小时")]),
]

# Forms that the reading rules read, and that the program refuses today.
READ_BESIDE = [
    # A long heading with no blank in it, and the ideographic space wherever a blank may stand.
    ("Excel's CSV in UTF-8, a long heading", BOM + u("序号,平衡电压(V),下落时间(s),备注\r\n1,236,18.6,\r\n"),
     b"236 18.6\n", []),
    ("an ideographic space in a heading", u("电压　时间\n236 18.6\n"), b"236 18.6\n", []),
    ("an ideographic space before a remark", u("225　18.4　# 好\n"), b"225 18.4\n", []),
    ("an ideographic space before a word", u("225　18.4　好\n198 27.3\n"), b"198 27.3\n",
     [(1, "not a number: 好" + REMARK)]),
]


def table(out):
    """A table's drops by the file they come from: the cells from the voltage on."""
    rows = list(csv.reader(io.StringIO(out.decode("ascii").replace("\r\n", "\n"))))
    start = rows[0].index("voltage")
    drops = {}
    for row in rows[1:]:
        drops.setdefault(row[0] if rows[0][0] == "file" else "-", []).append(row[start:])
    return drops


def every_drop(out):
    return [drop for drops in table(out).values() for drop in drops]


def results(out):
    """The dialogue's results, a drop's charge, count and electron."""
    shown = out.decode("gbk" if common.LINE_END == b"\r\n" else "utf-8")
    found = re.findall(r"electric_charge=(\S+)\s+\S+number=(\S+)\s+\S+electron=(\S+)", shown)
    return [[value.replace("-nan", "nan") for value in drop] for drop in found]


def summary(out):
    """The last summary: a file's, or the class's after several."""
    lines = out.decode("gbk" if common.LINE_END == b"\r\n" else "utf-8").splitlines()
    return lines[max(i for i, line in enumerate(lines) if line.startswith("油滴数drops=")):]


class class_files(unittest.TestCase):
    """A class's files as the students write them: each gives the drops of its clean file."""

    def run_in(self, folder, files, args, stdin=b""):
        for name, content in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(content)
        return run(stdin, args=args, cwd=folder)

    def check(self, cases):
        """All of a table's files in one run, each read as if given alone, and their clean files in
        another: under wine a run takes seconds."""
        raw = {f"s{i:02}.txt": case[1] for i, case in enumerate(cases)}
        clean = {f"c{i:02}.txt": case[2] for i, case in enumerate(cases)}
        with tempfile.TemporaryDirectory() as folder:
            wanted = self.run_in(folder, clean, ["--csv", *clean])
            got = self.run_in(folder, raw, ["--csv", *raw])
            dialogue = self.run_in(folder, {}, [*raw])
        # A file of no drop is named so, and only that said of a clean file.
        empty = [name for name in clean if name not in table(wanted.stdout)]
        no_drop = lambda names: written("".join(f"oil_drop: {name}: no drop in this file\n" for name in names))
        self.assertEqual((wanted.stderr, wanted.returncode), (no_drop(empty), 1 if empty else 0), "not clean files")
        said = b""
        for name, clean_name, (what, _, _, messages) in zip(raw, clean, cases):
            with self.subTest(what):
                self.assertEqual(table(got.stdout).get(name, []),
                                 table(wanted.stdout).get(clean_name, []))
                own = written("".join(f"oil_drop: {name}:{line}: {text}\n"
                                      for line, text in messages))
                mine = written(f"oil_drop: {name}:")
                lines = got.stderr.splitlines(keepends=True)
                self.assertEqual(b"".join(line for line in lines if line.startswith(mine)), own)
                said += own
        # Nothing else said, and the dialogue reads as the table does.
        raw_empty = no_drop(f"s{name[1:]}" for name in empty if not cases[int(name[1:3])][3])
        for run_of in got, dialogue:
            lines = run_of.stderr.splitlines(keepends=True)
            self.assertEqual(b"".join(line for line in lines if line.endswith(b": no drop in this file\n")), raw_empty)
            rest = b"".join(line for line in lines if not line.endswith(b": no drop in this file\n"))
            self.assertEqual((rest, run_of.returncode), (said, 1 if said or empty else 0))
        self.assertEqual(results(dialogue.stdout), [drop[2:] for drop in every_drop(wanted.stdout)])

    def test_the_forms_read(self):
        self.check(READ)

    def test_the_forms_refused(self):
        self.check(REFUSED)

    def test_the_forms_read_beside_others(self):
        self.check(READ_BESIDE)

    def test_the_programs_own_table_read_back(self):
        files = {"a.txt": b"236 18.6\n198 27.3\n400 50\n215\n312.5 9.8\n",
                 "a,b.txt": b"0 20\n200\n20\n",
                 "m.txt": u("电压 时间1 时间2 时间3\n236 18.6 18.5 18.8\n")}
        # (what, the files named, standard input)
        cases = [("a file", ["a.txt"], b""), ("a class", ["a.txt", "a,b.txt", "m.txt"], b""),
                 ("standard input", [], files["a.txt"])]
        for what, names, stdin in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                made = self.run_in(folder, files, ["--csv", *names], stdin)
                read_back = self.run_in(folder, {"t.csv": made.stdout}, ["--csv", "t.csv"])
                self.assertEqual((read_back.stderr, read_back.returncode), (b"", 0))
                self.assertEqual(every_drop(read_back.stdout), every_drop(made.stdout))
                first = self.run_in(folder, {}, ["--summary", *names], stdin)
                again = self.run_in(folder, {}, ["--summary", "t.csv"])
                # The table has no row for a drop that no drop can be, nor the messages.
                counted = lambda lines: [line for line in lines
                                         if not line.startswith(("剔除数left_out=", "提示数messages="))]
                self.assertEqual(counted(summary(again.stdout)), counted(summary(first.stdout)))
