"""Runs the built program as a user would: readings piped in, bytes compared exactly.

usage: end_to_end.py [--windows] PROGRAM [ARG...]
PROGRAM ARG... is the command that starts oil_drop, for instance `wine oil_drop.exe`.
--windows expects the Windows build's text output: CR LF line ends, same bytes otherwise.
"""
import os
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # the modules beside this one leave no cache in the sources
import end_to_end_common as common
# The test classes, which unittest.main finds here.
from end_to_end_arguments_and_files import arguments_and_files
from end_to_end_chinese import in_chinese
from end_to_end_class_files import class_files
from end_to_end_class_table import class_table
from end_to_end_files import files
from end_to_end_output_file import output_file
from end_to_end_piped import piped
from end_to_end_posix_descriptors import posix_descriptors
from end_to_end_result import picture, summary
from end_to_end_terminal import terminal
from end_to_end_wine_console import console

class stops_when_stuck(unittest.TextTestResult):
    """A wait that timed out means the program stopped answering: the tests after it fail at once."""

    def addError(self, test, err):
        if issubclass(err[0], subprocess.TimeoutExpired):
            common.STUCK = str(err[1])
        super().addError(test, err)

    def addSubTest(self, test, subtest, err):
        if err is not None and issubclass(err[0], subprocess.TimeoutExpired):
            common.STUCK = str(err[1])
        super().addSubTest(test, subtest, err)


if __name__ == "__main__":
    args = sys.argv[1:]
    if args and args[0] == "--windows":
        common.LINE_END = b"\r\n"
        args = args[1:]
    # By absolute paths: some tests run the program in a folder of their own.
    common.COMMAND = [os.path.abspath(a) if os.sep in a and os.path.exists(a) else a for a in args]
    if common.LINE_END == b"\r\n":
        # wine's first start sets up its prefix, which may take minutes, and says so on standard
        # error.
        common.run(timeout=300)
    unittest.main(argv=[sys.argv[0]], verbosity=2,
                  testRunner=unittest.TextTestRunner(resultclass=stops_when_stuck, verbosity=2))
