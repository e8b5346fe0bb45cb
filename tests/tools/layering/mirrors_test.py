#!/usr/bin/env python3
"""The mirror check on a small repository made in a scratch folder: test and benchmark folders
beside their code pass, with the listed folders and folders of data only; a folder whose code
moved away fails naming the nearest folder of the code, as does a stale or bare list entry.

Usage: mirrors_test.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "..", "tools", "layering", "check_mirrors.py")

ALLOWED = """# folder            reason
tests/support/      shared fixtures
bench/support       shared helpers
"""

FILES = (
    "lib/engine2d/core/node/SGNode.cpp",
    "lib/engine2d/bindings/studio/Studio.pkg",
    "sources/net/Octets.cpp",
    "tools/apiref/apiref.py",
    "docs/formats/csb.md",
    "tests/lib/engine2d/core/node/SGNode_test.cpp",
    "tests/lib/engine2d/core/node/fixtures/tree.json",  # data only
    "tests/sources/net/Octets_test.cpp",
    "tests/tools/apiref/apiref_test.py",
    "tests/docs/format_examples_test.cpp",
    "tests/support/TempDir.h",
    "tests/support/lua/runner.lua",  # below a listed folder
    "bench/bench_main.cpp",
    "bench/core/node/SGNode_bench.cpp",
    "bench/net/octets_bench.cpp",
    "bench/support/frames.h",
)


def make_repository(root, extra=(), allowed=ALLOWED):
    for path in FILES + tuple(extra):
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        open(os.path.join(root, path), "w").close()
    os.makedirs(os.path.join(root, "tools", "layering"), exist_ok=True)
    with open(os.path.join(root, "tools", "layering", "unmirrored.txt"), "w") as table:
        table.write(allowed)


def run_check(root):
    done = subprocess.run([sys.executable, CHECK, root], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)
    return done.returncode, done.stdout.splitlines()


class MirrorCheckTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.root = scratch.name

    def test_folders_beside_their_code_pass(self):
        make_repository(self.root)
        self.assertEqual(run_check(self.root), (0, ["test and benchmark folders mirror the code"]))

    def test_folders_whose_code_is_elsewhere_fail_naming_the_nearest_folder(self):
        make_repository(self.root, extra=(
            "tests/lib/engine2d/core/gone/gone_test.cpp",
            "tests/lib/engine2d/scripting/lua/bindings/module_test.lua",
            "tests/helpers/helper.h",
            "bench/core/drawn/drawn_bench.cpp",
            "bench/web/web_bench.cpp",
        ))
        status, lines = run_check(self.root)
        self.assertEqual(status, 1)
        self.assertEqual(lines[:-1], [
            "tests/helpers/: mirrors no folder of the code (nearest: none)",
            "tests/lib/engine2d/core/gone/: mirrors no folder of the code "
            "(nearest: lib/engine2d/core/)",
            "tests/lib/engine2d/scripting/lua/bindings/: mirrors no folder of the code "
            "(nearest: lib/engine2d/; named like it: lib/engine2d/bindings/)",
            "bench/core/drawn/: mirrors no folder of the code (nearest: lib/engine2d/core/)",
            "bench/web/: mirrors no folder of the code (nearest: lib/engine2d/)",
        ])
        self.assertTrue(lines[-1].startswith("5 folder(s)"), lines[-1])

    def test_list_entry_without_a_folder_or_a_reason_fails(self):
        make_repository(self.root, allowed=ALLOWED + "bench/peer/   moved away\ntests/support/lua/\n")
        status, lines = run_check(self.root)
        self.assertEqual(status, 1)
        self.assertEqual(lines[:-1], [
            "tools/layering/unmirrored.txt:4: bench/peer/ does not exist",
            "tools/layering/unmirrored.txt:5: tests/support/lua/ needs a reason",
        ])


if __name__ == "__main__":
    unittest.main(verbosity=2)
