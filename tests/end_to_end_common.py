"""What the end-to-end tests share: how to start the program, and the texts it writes."""
import os
import re
import select
import subprocess
import time

# Set by end_to_end.py from its arguments, after the tests are imported: read them as
# common.COMMAND and common.LINE_END, since a name imported from here keeps its first value.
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


def written(text):
    """`text` as the program writes it to a pipe or a file, with ENV: on Linux in the locale's
    UTF-8, on Windows in GBK with CR LF line ends."""
    if LINE_END == b"\r\n":
        return text.encode("gbk").replace(b"\n", LINE_END)
    return text.encode("utf-8")


ENV = dict(os.environ, WINEDEBUG="-all", LC_ALL="C.UTF-8")

# How long any one run or read may take: a stuck program fails the test in seconds. Wine's first
# start in a new prefix takes longer; it happens before the tests.
DEADLINE = 30

# What the program failed to answer, once it stopped answering: every later start then fails at
# once, so that a hang fails the run at its own deadline rather than at every later one.
STUCK = None


def give_up(what):
    """Fails the test, and the ones after it, because the program stopped answering."""
    global STUCK
    STUCK = what
    raise AssertionError(what)


def check_answering():
    if STUCK:
        raise AssertionError(f"not started: the program stopped answering before ({STUCK})")


def read_all(stream, seconds=DEADLINE, enough=None):
    """What `stream` gives until its end, or until `enough` bytes; fails the test after `seconds`."""
    deadline = time.monotonic() + seconds
    got = b""
    while enough is None or len(got) < enough:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            give_up(f"no end within {seconds} s; got {len(got)} bytes: {got[-200:]!r}")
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
    timeout = kwargs.pop("timeout", DEADLINE)
    check_answering()
    try:
        return subprocess.run(COMMAND + kwargs.pop("args", []), env=env, timeout=timeout, **kwargs)
    except subprocess.TimeoutExpired:
        give_up(f"no end within {timeout} s")


def popen(test, *args, **kwargs):
    """Starts the program; whatever the test's outcome, it is killed at the test's end."""
    check_answering()
    child = subprocess.Popen(*args, **kwargs)

    def stop():
        if child.poll() is None:
            child.kill()
            child.wait()
        for pipe in (child.stdin, child.stdout, child.stderr):
            if pipe:
                pipe.close()
    test.addCleanup(stop)
    return child


def one_drop():
    return written(VOLTAGE + TIME + results("3.15867e-19", 2, "1.57933e-19") + VOLTAGE)


def have_locale(name):
    """Whether the C library has the locale; CI makes zh_CN.UTF-8 and zh_CN.GBK with localedef."""
    listed = subprocess.run(["locale", "-a"], stdout=subprocess.PIPE, text=True).stdout.split()
    return name.lower().replace("-", "") in (n.lower().replace("-", "") for n in listed)
