#!/usr/bin/env python3
"""The format check on a small repository made in a scratch folder: code older than the base
keeps its layout; a changed line clang-format would lay out otherwise fails the check, whether
committed or not, and passes once formatted; a base missing from the clone stops the check.

Usage: check_format_test.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.join(HERE, "..", "..", "..")
CHECK = os.path.join(REPOSITORY, "tools", "format", "check_format.py")

OLD_CODE = "int  old( int a ){return a;}\n"
FORMATTED = "int added(int a)\n{\n    return a;\n}\n"


class FormatCheckTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.root = scratch.name
        self.git("init", "-q")
        self.git("config", "user.email", "check@example.invalid")
        self.git("config", "user.name", "check")
        with open(os.path.join(REPOSITORY, ".clang-format"), encoding="utf-8") as rules:
            self.write(".clang-format", rules.read())
        self.write("old.cpp", OLD_CODE)
        self.commit("before the base")
        base = self.git("rev-parse", "HEAD").strip()
        self.write("tools/format/base", f"{base}  # lines changed after this commit\n")
        self.commit("the base")

    def git(self, *arguments):
        return subprocess.run(["git", "-C", self.root, *arguments], check=True,
                              stdout=subprocess.PIPE, text=True).stdout

    def write(self, path, text):
        os.makedirs(os.path.join(self.root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(self.root, path), "w", encoding="utf-8") as out:
            out.write(text)

    def commit(self, message):
        self.git("add", "-A")
        self.git("commit", "-q", "-m", message)

    def run_check(self):
        done = subprocess.run([sys.executable, CHECK, self.root], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)
        return done.returncode, done.stdout

    def test_old_code_keeps_its_layout(self):
        self.assertEqual(self.run_check()[0], 0)

    def test_changed_lines_follow_the_layout(self):
        cases = (
            ("a new file, committed", "new.cpp", "int  added( int a ){return a;}\n", True),
            ("a new line in an old file, not committed", "old.cpp",
             OLD_CODE + "int  added( int a ){return a;}\n", False),
        )
        for name, path, text, commits in cases:
            with self.subTest(name):
                self.write(path, text)
                if commits:
                    self.commit(name)
                status, output = self.run_check()
                self.assertEqual(status, 1, output)
                self.assertIn("+int added(int a)", output)
                self.assertNotIn("+int old(int a)", output)
                self.write(path, OLD_CODE + FORMATTED if path == "old.cpp" else FORMATTED)
                status, output = self.run_check()
                self.assertEqual(status, 0, output)

    def test_a_base_missing_from_the_clone_stops_the_check(self):
        self.write("tools/format/base", "0123456789abcdef0123456789abcdef01234567\n")
        status, output = self.run_check()
        self.assertEqual(status, 2)
        self.assertIn("is not in this clone", output)


if __name__ == "__main__":
    unittest.main()
