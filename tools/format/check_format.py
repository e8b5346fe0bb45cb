#!/usr/bin/env python3
"""Fails when a line of C++ changed since the commit in tools/format/base differs from what
clang-format 14 makes of it under the repository's .clang-format.

Usage: check_format.py REPOSITORY
Only the lines a change touches are formatted, so code older than the base keeps its layout
until someone edits it. Changes are those of the work tree (committed or not) against the base;
new files count once git tracks them. Prints the reformatting clang-format wants, as a diff,
and the command that applies it; exits 1 when there is one, 2 when the check cannot run, else 0.
"""

import os
import shutil
import subprocess
import sys

BASE_FILE = os.path.join("tools", "format", "base")
# The formatter's layout changes from version to version: one version is the rule.
FORMATTER = "clang-format-14"
FORMAT_DIFF = "clang-format-diff-14"
SUFFIXES = ("*.h", "*.hpp", "*.cpp", "*.cc", "*.c")


def fail(message):
    print(f"format check: {message}")
    sys.exit(2)


def read_base(repository):
    with open(os.path.join(repository, BASE_FILE), encoding="utf-8") as table:
        for line in table:
            words = line.split("#", 1)[0].split()
            if words:
                return words[0]
    fail(f"{BASE_FILE} names no commit")


def git(repository, *arguments):
    return subprocess.run(["git", "-C", repository, *arguments], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)


def changed_lines_diff(repository, base):
    """The diff of the work tree against base, no context lines, C and C++ files only."""
    if git(repository, "cat-file", "-e", base + "^{commit}").returncode != 0:
        fail(f"the base commit {base} of {BASE_FILE} is not in this clone "
             "(a shallow clone: git fetch --unshallow)")
    done = git(repository, "diff", "-U0", "--no-color", "--no-ext-diff", base, "--",
               *SUFFIXES)
    if done.returncode != 0:
        fail(f"git diff against {base} failed: {done.stderr.strip()}")
    return done.stdout


def wanted_reformatting(repository, diff):
    for tool in (FORMATTER, FORMAT_DIFF):
        if shutil.which(tool) is None:
            fail(f"{tool} is not installed (tools/setup.sh installs it)")
    done = subprocess.run([FORMAT_DIFF, "-p1", "-binary", shutil.which(FORMATTER)],
                          input=diff, cwd=repository, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)
    if done.returncode != 0 and not done.stdout:
        fail(f"{FORMAT_DIFF} failed: {done.stderr.strip()}")
    return done.stdout


def check(repository):
    base = read_base(repository)
    diff = changed_lines_diff(repository, base)
    return base, wanted_reformatting(repository, diff) if diff else ""


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    base, wanted = check(sys.argv[1])
    if wanted:
        print(wanted, end="" if wanted.endswith("\n") else "\n")
        print(f"format check: lines changed since {base[:12]} differ from {FORMATTER}'s layout; "
              f"`git clang-format-14 --binary {FORMATTER} {base[:12]}` reformats them")
        sys.exit(1)
    print(f"format check: the lines changed since {base[:12]} follow {FORMATTER}'s layout")
