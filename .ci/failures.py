#!/usr/bin/env python3
"""Prints, in a few lines, what failed in the CTest runs of the build
folders named: each failed test, and for a GoogleTest program the failed
cases and the first lines of each failure message. A CI log is long and
may be read only at its ends; this goes at the end.

Usage: failures.py BUILD_DIR...   (folders CTest has run tests in)"""

import pathlib
import re
import sys

MAX_LINES_PER_TEST = 24
MESSAGE_LINES = 4


def outputs(log_text):
    """Each test's output in a LastTest.log and whether it failed, by name."""
    found = {}
    parts = re.split(r"^\d+/\d+ Testing: (.+)$", log_text, flags=re.M)
    for name, body in zip(parts[1::2], parts[2::2]):
        output = re.search(r"^Output:\n-+\n(.*?)^<end of output>$", body, flags=re.M | re.S)
        failed = "Test Passed." not in body
        found[name.strip()] = (output.group(1) if output else "", failed)
    return found


def digest(output):
    """Failure messages and failed cases, or the tail when there are none."""
    lines = output.splitlines()
    picked = []
    for i, line in enumerate(lines):
        if re.search(r": Failure$|^\[  FAILED  \] .*\(\d+ ms\)$|Timeout|timed out|ERROR: AddressSanitizer|runtime error:", line):
            picked.extend(lines[i:i + (MESSAGE_LINES if line.endswith("Failure") else 1)])
    if not picked:
        picked = [l for l in lines if l.strip() and not l.startswith("[I]")][-8:]
    return picked[:MAX_LINES_PER_TEST]


def main(folders):
    for folder in folders:
        temporary = pathlib.Path(folder) / "Testing" / "Temporary"
        failed_list = temporary / "LastTestsFailed.log"
        if not failed_list.is_file():
            continue
        names = [l.split(":", 1)[1].strip() for l in failed_list.read_text().splitlines() if ":" in l]
        log = temporary / "LastTest.log"
        by_name = outputs(log.read_text(errors="replace")) if log.is_file() else {}
        for name in names:
            # The list outlives a later run that passed: the log is the
            # newest run's.
            output, failed = by_name.get(name, ("", False))
            if not failed:
                continue
            print(f"failed in {folder}: {name}")
            for line in digest(output):
                print("    " + line[:300])


if __name__ == "__main__":
    main(sys.argv[1:])
