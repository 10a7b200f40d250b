#!/usr/bin/env python3
"""Runs the example sessions of the READMEs and the manual pages at a terminal, and checks that
oil_drop writes what they show, byte for byte. What counts as a session, and what is typed in it,
is in document_sessions.py.

Every command runs by `sh -c` on a pseudo-terminal of its own, in the session's own folder, with
`oil_drop` first on the PATH, in C.UTF-8 for the English documents and zh_CN.UTF-8 for the
Chinese ones. Its standard output and error are the terminal, as they are for the reader, unless
the command redirects them. A key is pressed only once the terminal shows what the document shows
before it; at the end everything the terminal showed must be what the document shows. The folder
holds doc/drops.txt and the class of the pages' table, which the documents name but do not show
whole (CLASS below).

Not covered: commands shown without a `$` prompt (as `oil_drop drops.txt > results.txt` in a
README, or a command inside a manual page's prose), which show no output to compare; the READMEs'
CSV table, shown after such a command (the manual pages' session shows the same table); and what
only Windows shows (a console window, Command Prompt), which this Linux test cannot start.

usage: document_examples.py OIL_DROP"""

import difflib
import os
import pty
import select
import shutil
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # the modules beside this one leave no cache in the sources
from document_sessions import CTRL_D, TOP, sessions
from end_to_end_common import have_locale

PROGRAM = None  # set from the command line
DEADLINE = 30  # for any one command, so that a hang fails the test in seconds
# Set once a command has passed its deadline: the later ones then fail at once, so that a hang
# fails the test at one deadline, not at every command's.
STUCK = None

# The class of the manual pages' table (`oil_drop --csv class/*.txt`): s01.txt's drops on its
# lines 1 and 2, s02.txt's on line 2, after a comment line. The READMEs' and the pages' summaries
# of the class are checked against the same two files.
CLASS = {
    "class/s01.txt": "236 18.6\n198 27.3\n",
    "class/s02.txt": "# s02, 2026-12-20\n312.5 9.8\n",
}

# Each document, the locale its language implies, and the fewest sessions it holds today: a change
# of markup that hides them from this test fails it rather than passing with nothing checked.
DOCUMENTS = [
    ("README.md", "C.UTF-8", 3),
    ("README.zh-CN.md", "zh_CN.UTF-8", 3),
    ("doc/oil_drop.1.in", "C.UTF-8", 7),
    ("doc/oil_drop.zh_CN.1.in", "zh_CN.UTF-8", 7),
]


def normal(seen):
    """The terminal's bytes with its CR LF line ends as LF."""
    return seen.replace(b"\r\n", b"\n")


class example_sessions(unittest.TestCase):
    def run_session(self, session, locale):
        folder = tempfile.mkdtemp(prefix="oil_drop_examples.")
        self.addCleanup(shutil.rmtree, folder)
        os.mkdir(os.path.join(folder, "bin"))
        os.symlink(PROGRAM, os.path.join(folder, "bin", "oil_drop"))
        shutil.copy(os.path.join(TOP, "doc", "drops.txt"), folder)
        os.mkdir(os.path.join(folder, "class"))
        for name, text in CLASS.items():
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                f.write(text)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        env.update(LC_ALL=locale, PATH=os.path.join(folder, "bin") + os.pathsep + env["PATH"])
        for command, steps in session:
            self.run_command(command, steps, folder, env)

    def run_command(self, command, steps, folder, env):
        if STUCK:
            self.fail(f"not started: a command before stopped answering ({STUCK})")
        pid, self.fd = pty.fork()
        if pid == 0:
            try:
                os.chdir(folder)
                os.execve("/bin/sh", ["sh", "-c", command], env)
            finally:
                os._exit(127)
        try:
            self.deadline = time.monotonic() + DEADLINE
            self.seen, shown = b"", ""
            for kind, text in steps:
                if kind == "typed":
                    self.wait_for(command, shown.encode("utf-8"))
                    os.write(self.fd, text.encode("utf-8"))
                    shown += "" if text == CTRL_D else text  # the terminal echoes no Ctrl-D
                else:
                    shown += text
            while self.read_some():
                pass
            self.compare(command, shown.encode("utf-8"), normal(self.seen))
        finally:
            os.close(self.fd)
            try:
                os.kill(pid, 9)  # only if it is still there, at a failure
            except ProcessLookupError:
                pass
            os.waitpid(pid, 0)

    def wait_for(self, command, wanted):
        """Reads the terminal until it shows `wanted`, and fails once it shows something else."""
        while (got := normal(self.seen)) != wanted:
            # A CR at the end may be the first half of a line end.
            if not wanted.startswith(got.removesuffix(b"\r")) or not self.read_some(wanted):
                self.compare(command, wanted, got)

    def read_some(self, wanted=None):
        """Whether the terminal gave more before the deadline; False at its end."""
        global STUCK
        left = self.deadline - time.monotonic()
        if left <= 0 or not select.select([self.fd], [], [], left)[0]:
            waited = f", where the document shows {wanted.decode()!r} next" if wanted else ""
            STUCK = (f"no answer within {DEADLINE} s: the terminal shows "
                     f"{self.seen.decode(errors='replace')!r}{waited}")
            self.fail(STUCK)
        try:
            part = os.read(self.fd, 65536)
        except OSError:  # EIO: the command has ended and closed the terminal
            part = b""
        self.seen += part
        return bool(part)

    def compare(self, command, wanted, got):
        if wanted != got:
            wanted_lines, got_lines = (text.decode(errors="replace").split("\n")
                                       for text in (wanted, got))
            diff = "\n".join(difflib.unified_diff(wanted_lines, got_lines, "the document",
                                                   "the terminal", lineterm=""))
            self.fail(f"$ {command}\n{diff}\n(the document {wanted!r},\n the terminal {got!r})")

    def test_the_documents_examples(self):
        for path, locale, fewest in DOCUMENTS:
            found = sessions(path)
            with self.subTest(path):
                self.assertGreaterEqual(len(found), fewest, f"{path}: fewer example sessions found")
            if locale != "C.UTF-8" and not have_locale(locale):
                print(f"{path}: SKIPPED, no {locale} locale (CI makes it with localedef)")
                continue
            for session in found:
                with self.subTest(path, session=session[0][0]):
                    self.run_session(session, locale)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
