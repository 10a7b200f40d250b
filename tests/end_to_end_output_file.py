import os
import shlex
import subprocess
import tempfile
import unittest

import end_to_end_common as common
from end_to_end_common import DEADLINE, ENV, have_locale, run, written

SAME = "input file is output file"
FOLDER = "Is a directory"


def lay_out(folder, files):
    """Makes `files` in `folder`: {name: bytes}, None for a folder, ("link", name) for a hard
    link to a file made before it, ("symlink", name) for a symbolic one."""
    for name, content in files.items():
        path = os.path.join(folder, name)
        if content is None:
            os.makedirs(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if isinstance(content, tuple):
            if content[0] == "link":
                os.link(os.path.join(folder, content[1]), path)
            else:
                os.symlink(content[1], path)  # relative, as a user makes one
        else:
            with open(path, "wb") as f:
                f.write(content)


def shell(folder, line, env=ENV):
    """Runs `line` in `folder` as a user types it, oil_drop standing for the program: on Linux by sh,
    whose glob expands the patterns; on Windows by cmd, which leaves them to the program and
    redirects into a file that it opens itself, as a Command Prompt does."""
    common.check_answering()
    if common.LINE_END == b"\r\n":
        wine, program = common.COMMAND[:-1], common.COMMAND[-1]
        words = ["Z:" + program.replace("/", "\\") if w == "oil_drop" else w for w in shlex.split(line)]
        command = wine + ["cmd", "/c", *words]
    else:
        command = ["sh", "-c", line.replace("oil_drop", '"$0"'), *common.COMMAND]
    try:
        return subprocess.run(command, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        common.give_up(f"no end within {DEADLINE} s: {line}")


class output_file(unittest.TestCase):
    """Standard output's own file is never read, by whatever name it is given or matched; a folder
    that a pattern matches is named as skipped, on Windows as the shell's glob gives it on Linux."""

    def test_the_output_file_is_never_read_as_input(self):
        chinese = have_locale("zh_CN.UTF-8")
        files = {"a.txt": b"200 20\n", "c.txt": b"150 15\n", "b.txt": b"236 18.6\n",
                 "hard.txt": ("link", "b.txt"), "soft.txt": ("symlink", "b.txt")}
        cases = [
            # (what, command line, output file, its bytes before, messages, files read, locale)
            ("a pattern matches it", "oil_drop *.txt > b.txt", "b.txt", b"",
             ["b.txt: " + SAME, "hard.txt: " + SAME, "soft.txt: " + SAME], ["a.txt", "c.txt"], None),
            ("named, before a file still read", "oil_drop b.txt a.txt > b.txt", "b.txt", b"",
             ["b.txt: " + SAME], ["a.txt"], None),
            ("a hard link to it", "oil_drop a.txt hard.txt c.txt > b.txt", "b.txt", b"",
             ["hard.txt: " + SAME], ["a.txt", "c.txt"], None),
            ("a symbolic link to it", "oil_drop soft.txt a.txt > b.txt", "b.txt", b"",
             ["soft.txt: " + SAME], ["a.txt"], None),
            ("appended to, its readings kept", "oil_drop --csv b.txt c.txt >> b.txt", "b.txt",
             b"236 18.6\n", ["b.txt: " + SAME], ["--csv", "c.txt"], None),
            # Where the output goes to another file, each is read.
            ("another file", "oil_drop a.txt b.txt hard.txt > out.txt", "out.txt", b"", [],
             ["a.txt", "b.txt", "hard.txt"], None),
        ]
        if chinese:
            cases.append(("in Chinese", "oil_drop --summary *.txt > 汇总.txt", "汇总.txt", b"",
                          ["汇总.txt：" + "输入文件是输出文件"],
                          ["--summary", "a.txt", "b.txt", "c.txt", "hard.txt", "soft.txt"],
                          "zh_CN.UTF-8"))
        for what, line, output, before, messages, others, locale in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                lay_out(folder, files)
                env = ENV if locale is None else dict(ENV, LC_ALL=locale)
                if output not in files:
                    with open(os.path.join(folder, output), "wb") as f:
                        f.write(before)
                wanted = run(args=others, cwd=folder, env=env)
                got = shell(folder, line, env)
                program = "oil_drop：" if locale else "oil_drop: "
                self.assertEqual(got.stderr, written("".join(f"{program}{m}\n" for m in messages)))
                self.assertEqual(got.returncode, 1 if messages else 0)
                with open(os.path.join(folder, output), "rb") as f:
                    self.assertEqual(f.read(), before + wanted.stdout)

    def test_the_messages_file_is_never_read_as_input(self):
        # Read back, each of its lines would add a message to it, and the reading would never end.
        files = {"a.txt": b"198 2O\n", "c.txt": b"150 15\n", "errors.txt": b"old\n"}
        for line in ["oil_drop --summary *.txt 2> errors.txt", "oil_drop a.txt errors.txt c.txt 2>> errors.txt"]:
            with self.subTest(line), tempfile.TemporaryDirectory() as folder:
                lay_out(folder, files)
                got = shell(folder, line)
                appended = ">>" in line
                with open(os.path.join(folder, "errors.txt"), "rb") as f:
                    said = f.read()
                before = b"old\n" if appended else b""
                self.assertEqual(said, before + written("oil_drop: a.txt:1: not a number: 2O\n"
                                                        f"oil_drop: errors.txt: {SAME}\n"))
                self.assertEqual(got.returncode, 1)
                others = ["--summary", "a.txt", "c.txt"] if not appended else ["a.txt", "c.txt"]
                self.assertEqual(got.stdout, run(args=others, cwd=folder).stdout)
        # Standard input too, as cat's -, where it is the file that the messages or the output go to.
        # wine's cmd opens no file for both ("Sharing violation"), and so makes no such input.
        for line in [] if common.LINE_END == b"\r\n" else ["oil_drop --csv < a.txt 2>> a.txt",
                                                             "oil_drop - < a.txt >> a.txt"]:
            with self.subTest(line), tempfile.TemporaryDirectory() as folder:
                lay_out(folder, files)
                got = shell(folder, line)
                with open(os.path.join(folder, "a.txt"), "rb") as f:
                    said = f.read() + got.stderr
                self.assertEqual(said, b"198 2O\n" + written(f"oil_drop: -: {SAME}\n"))
                self.assertEqual(got.returncode, 1)

    def test_no_output_but_a_regular_file_refuses_an_input(self):
        # cat's rule: /dev/null, a pipe or a terminal takes any input's results.
        windows = common.LINE_END == b"\r\n"
        null = "NUL" if windows else "/dev/null"
        with tempfile.TemporaryDirectory() as folder:
            lay_out(folder, {"a.txt": b"200 20\n"})
            for line in [f"oil_drop {null} a.txt > {null}", "oil_drop a.txt > a.txt"]:
                with self.subTest(line):
                    got = shell(folder, line)
                    refused = line.endswith("> a.txt")
                    # Read, the null device holds no drop, and is said to.
                    said = f"oil_drop: a.txt: {SAME}\n" if refused else f"oil_drop: {null}: no drop in this file\n"
                    self.assertEqual(got.stderr, written(said))
                    self.assertEqual(got.returncode, 1)
            with open(os.path.join(folder, "a.txt"), "wb") as f:
                f.write(b"200 20\n")
            got = shell(folder, "oil_drop a.txt a.txt")  # into a pipe
            self.assertEqual((got.stderr, got.returncode), (b"", 0))
            self.assertEqual(got.stdout, run(args=["a.txt"], cwd=folder).stdout * 2)

    def test_a_folder_that_a_pattern_matches_is_named_as_skipped(self):
        # The same on both: on Linux the shell's glob gives the folders' names, on Windows the
        # program's own matching does, and neither gives . or ..
        files = {"a.txt": b"200 20\n", "b.txt": None, "c.txt": b"150 15\n",
                 "class/s1.txt": b"236 18.6\n", "class/inner": None}
        cases = [
            # (command line, messages, files read)
            ("oil_drop *.txt", ["b.txt: " + FOLDER], ["a.txt", "c.txt"]),
            ("oil_drop *", ["b.txt: " + FOLDER, "class: " + FOLDER], ["a.txt", "c.txt"]),
            ("oil_drop class/*", ["class/inner: " + FOLDER], ["class/s1.txt"]),
            ("oil_drop --csv class/* a.txt", ["class/inner: " + FOLDER],
             ["--csv", "class/s1.txt", "a.txt"]),
            ("oil_drop class/s*", [], ["class/s1.txt"]),
        ]
        with tempfile.TemporaryDirectory() as folder:
            lay_out(folder, files)
            for line, messages, others in cases:
                with self.subTest(line):
                    got = shell(folder, line)
                    self.assertEqual(got.stderr, written("".join(f"oil_drop: {m}\n" for m in messages)))
                    self.assertEqual(got.stdout, run(args=others, cwd=folder).stdout)
                    self.assertEqual(got.returncode, 1 if messages else 0)
