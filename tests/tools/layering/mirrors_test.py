#!/usr/bin/env python3
"""The mirror check on a small repository made in a scratch folder: test and benchmark folders
and files beside their code pass, with the listed folders and folders of data only, tests named
after a behaviour and tests whose name the code carries in several folders; a folder whose code
moved away fails naming the nearest folder of the code, a test or benchmark named after a file
of another folder fails naming where that file lives, as does a stale or bare list entry.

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
    "lib/engine2d/core/director/SGDirector.cpp",
    "lib/engine2d/core/transitions/SGTransitionScene.cpp",
    "lib/engine2d/bindings/engine2d/transitions.pkg",  # a package file names no source
    "lib/engine2d/scripting/lua/kit/binding_kit.h",
    "lib/engine2d/scripting/lua/kit/ScriptArgs.h",
    "lib/engine2d/core/base/value_types.h",  # in two folders: says nothing of the place
    "sources/app/value_types.h",
    "lib/engine2d/bindings/studio/Studio.pkg",
    "sources/net/Octets.cpp",
    "sources/net/lua/netio_lua.cpp",
    "tools/netserver/Octets.cpp",  # Octets_test.cpp sits beside one of its two folders
    "tools/pakwriter/PakWriter.cpp",
    "docs/formats/format_page.lua",
    "tools/apiref/apiref.py",
    "docs/formats/csb.md",
    "tests/lib/engine2d/core/node/SGNode_test.cpp",
    "tests/lib/engine2d/core/node/fixtures/tree.json",  # data only
    "tests/lib/engine2d/core/node/value_types_test.cpp",
    "tests/lib/engine2d/core/transitions/transitions_test.cpp",
    "tests/lib/engine2d/scripting/lua/kit/binding_kit_test.cpp",
    "tests/sources/net/lua/netio_lua_test.lua",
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
        self.assertEqual(run_check(self.root),
                         (0, ["test and benchmark folders and files mirror the code"]))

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
            "(nearest: lib/engine2d/scripting/lua/; named like it: lib/engine2d/bindings/)",
            "bench/core/drawn/: mirrors no folder of the code (nearest: lib/engine2d/core/)",
            "bench/web/: mirrors no folder of the code (nearest: lib/engine2d/)",
        ])
        self.assertTrue(lines[-1].startswith("5 folder(s)"), lines[-1])

    def test_files_named_after_code_of_another_folder_fail_naming_its_folder(self):
        make_repository(self.root, extra=(
            "sources/package/PakReader.cpp",
            "tests/lib/engine2d/core/node/SGDirector_test.cpp",  # a sibling's code
            "tests/lib/engine2d/scripting/lua/ScriptArgs_test.cpp",  # a sub-folder's code
            "tests/sources/net/netio_lua_test.lua",
            "tests/sources/package/PakWriter_test.cpp",  # code of another tree
            "bench/net/format_page_bench.cpp",
            "bench/net/netio_lua_bench.cpp",
        ))
        status, lines = run_check(self.root)
        self.assertEqual(status, 1)
        self.assertEqual(lines[:-1], [
            "tests/lib/engine2d/core/node/SGDirector_test.cpp: SGDirector lives in "
            "lib/engine2d/core/director/ (move it to tests/lib/engine2d/core/director/)",
            "tests/lib/engine2d/scripting/lua/ScriptArgs_test.cpp: ScriptArgs lives in "
            "lib/engine2d/scripting/lua/kit/ (move it to tests/lib/engine2d/scripting/lua/kit/)",
            "tests/sources/net/netio_lua_test.lua: netio_lua lives in sources/net/lua/ "
            "(move it to tests/sources/net/lua/)",
            "tests/sources/package/PakWriter_test.cpp: PakWriter lives in tools/pakwriter/ "
            "(move it to tests/tools/pakwriter/)",
            "bench/net/format_page_bench.cpp: format_page lives in docs/formats/ "
            "(no folder of bench/ mirrors it)",
            "bench/net/netio_lua_bench.cpp: netio_lua lives in sources/net/lua/ "
            "(move it to bench/net/lua/)",
        ])
        self.assertTrue(lines[-1].startswith("6 folder(s) or file(s)"), lines[-1])

    def test_list_entries_for_files_allow_only_existing_misplaced_files(self):
        make_repository(self.root, extra=("tests/sources/net/netio_lua_test.lua",), allowed=(
            ALLOWED + "tests/sources/net/netio_lua_test.lua   its code moves next\n"
            "tests/sources/net/Octets_test.cpp       beside its code already\n"
            "tests/sources/net/gone_test.cpp         moved away\n"))
        status, lines = run_check(self.root)
        self.assertEqual(status, 1)
        self.assertEqual(lines[:-1], [
            "tools/layering/unmirrored.txt:6: tests/sources/net/gone_test.cpp does not exist",
            "tools/layering/unmirrored.txt:5: tests/sources/net/Octets_test.cpp sits beside its "
            "code; remove the entry",
        ])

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
