"""The example sessions of the READMEs and the manual pages, read as document_examples.py runs
them.

- In a README, a session is a fenced code block (```) whose first line begins with `$ `. In a
  manual page, it is a block between .EX and .EE whose first line begins with `$ `; its roff is
  read for the few escapes that examples use, with the strings of the page's UTF-8 branch (.ds),
  and any other escape or request fails the test rather than being guessed at.
- A line that begins with `$ ` is a command; the lines up to the next command are what the
  terminal shows for it. A last line `$` alone is the shell's prompt after output that ended its
  line; a last line ending in `$` is output without a line end, then the prompt. A block without
  a last prompt ends its output with a line end.
- What is typed after a prompt (平衡电压voltage= or 下落时间time=) ends its line: in a manual page
  it is bold; in a README, where nothing is bold, it is the rest of the prompt's line when that is
  readings alone (numbers and blanks). Enter follows it, which the terminal echoes. A command with
  typed input ends it with Ctrl-D at the first prompt after the last answer that ends its line,
  as both kinds of documents describe; the terminal echoes nothing for it."""

import os
import re

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PROMPTS = ("平衡电压voltage=", "下落时间time=")
CTRL_D = "\x04"
READINGS = re.compile(r"[-+0-9.eE]+( +[-+0-9.eE]+)*")


def markdown_blocks(text):
    """The lines of each fenced code block, each a list of (text, typed) runs."""
    blocks, block = [], None
    for line in text.split("\n"):
        if line.startswith("```"):
            if block is not None:
                blocks.append(block)
            block = None if block is not None else []
        elif block is not None:
            block.append(markdown_runs(line))
    return blocks


def markdown_runs(line):
    """A line of a README's block as (text, typed) runs: readings alone after a prompt are typed."""
    for prompt in PROMPTS:
        shown, found, rest = line.rpartition(prompt)
        if found and READINGS.fullmatch(rest):
            return [(shown + prompt, False), (rest, True)]
    return [(line, False)]


def roff_strings(text):
    """The strings (.ds) that the page defines for a UTF-8 device."""
    strings, in_utf8 = {}, False
    for line in text.split("\n"):
        if line.startswith(".ie '\\*[.T]'utf8'"):
            in_utf8 = True
        elif line.startswith(".\\}") or line.startswith(".el"):
            in_utf8 = False
        elif in_utf8 and (m := re.match(r"\.\s*ds (\S+) ?(.*)$", line)):
            strings[m.group(1)] = m.group(2)
    return strings


ROFF_ESCAPES = {"-": "-", "(aq": "'", "e": "\\", "&": "", "~": " "}


def roff_runs(line, strings, bold=False):
    """A line of an example as (text, bold) runs; fails on an escape that examples do not use."""
    runs, at = [], 0
    while at < len(line):
        if line[at] != "\\":
            end = line.find("\\", at)
            end = len(line) if end < 0 else end
            runs.append((line[at:end], bold))
            at = end
            continue
        if m := re.match(r"\\f([BRP])", line[at:]):
            bold = m.group(1) == "B"
        elif m := re.match(r"\\\*\[([^]]+)\]", line[at:]):
            if m.group(1) not in strings:
                raise ValueError(f"no string {m.group(1)} in {line!r}")
            runs += roff_runs(strings[m.group(1)], strings, bold)
        elif m := re.match(r"\\(\(aq|[-e&~])", line[at:]):
            runs.append((ROFF_ESCAPES[m.group(1)], bold))
        else:
            raise ValueError(f"an escape this test does not read, in {line!r}")
        at += len(m.group(0))
    return [(text, typed) for text, typed in runs if text]


def roff_blocks(text):
    strings, blocks, block = roff_strings(text), [], None
    for line in text.split("\n"):
        if line == ".EX":
            block = []
        elif line == ".EE":
            blocks.append(block)
            block = None
        elif block is not None:
            if line.startswith((".", "'")):
                raise ValueError(f"a request inside an example: {line!r}")
            block.append(roff_runs(line, strings))
    return blocks


def plain(runs):
    return "".join(text for text, _ in runs)


def sessions(path):
    """The document's example sessions, each a list of (command, events): an event is ("shown",
    text) or ("typed", keys)."""
    with open(os.path.join(TOP, path), encoding="utf-8") as f:
        text = f.read()
    blocks = roff_blocks(text) if path.endswith(".1.in") else markdown_blocks(text)
    return [commands(block) for block in blocks if block and plain(block[0]).startswith("$ ")]


def commands(block):
    """A session's commands, each with the events of what the terminal shows and what is typed."""
    found = []
    for runs in block:
        if plain(runs).startswith("$ "):
            found.append((plain(runs)[2:], []))
        else:
            found[-1][1].append(runs)
    last_line = plain(found[-1][1][-1]) if found[-1][1] else ""
    ends_its_line = True
    if last_line == "$":
        found[-1][1].pop()
    elif last_line.endswith("$"):
        text, typed = found[-1][1][-1][-1]
        found[-1][1][-1][-1] = (text[:-1], typed)
        ends_its_line = False
    return [(command, events(lines, ends_its_line or i < len(found) - 1))
            for i, (command, lines) in enumerate(found)]


def events(lines, ends_its_line):
    """What the terminal shows for a command and the keys typed, in turn: an answer with its Enter,
    and Ctrl-D at the prompt after the last answer."""
    typed_lines = [i for i, runs in enumerate(lines) if any(typed for _, typed in runs)]
    end_of_input = None
    if typed_lines:
        end_of_input = next((i for i in range(typed_lines[-1] + 1, len(lines))
                             if plain(lines[i]) in PROMPTS), None)
        if end_of_input is None:
            raise ValueError("typed input that no prompt ends with Ctrl-D")
    found = []
    for i, runs in enumerate(lines):
        for j, (text, typed) in enumerate(runs):
            if typed and j != len(runs) - 1:
                raise ValueError(f"typed text before the end of its line: {plain(runs)!r}")
            found.append(("typed", text + "\n") if typed else ("shown", text))
        if i == end_of_input:
            found.append(("typed", CTRL_D))
        if not (runs and runs[-1][1]) and (i < len(lines) - 1 or ends_its_line):
            found.append(("shown", "\n"))
    return found

