#!/usr/bin/env python3
"""The layering checks on a fixture project configured twice: as it is, where every check
passes, and with an upward include, an upward link, an outside library linked below its layer and
a stale README table, where each check fails naming the file or target and the layers.

Usage: layering_test.py CMAKE GENERATOR SCRATCH_DIR
"""

import os
import shutil
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
CHECKS = os.path.join(REPOSITORY, "tools", "layering")
QUERY = os.path.join(".cmake", "api", "v1", "query", "client-layering", "codemodel-v2")

CMAKE, GENERATOR, SCRATCH = None, None, None


def configure(name, change=None):
    """Copies the fixture to SCRATCH/name, lets change edit the copy and starts configuring it
    in SCRATCH/name-build; returns both folders and the running CMake."""
    source = os.path.join(SCRATCH, name)
    build = source + "-build"
    shutil.copytree(os.path.join(HERE, "fixture"), source)
    if change:
        change(source)
    # CMake answers queries that exist when it starts, as the Makefile arranges.
    os.makedirs(os.path.dirname(os.path.join(build, QUERY)))
    open(os.path.join(build, QUERY), "w").close()
    module = os.path.join(REPOSITORY, "cmake", "TargetGraph.cmake")
    process = subprocess.Popen([CMAKE, "-G", GENERATOR, "-S", source, "-B", build,
                                "-DTARGET_GRAPH_MODULE=" + module], stdout=subprocess.DEVNULL)
    return (source, build), process


def run_check(script, source, build):
    """The exit status and the printed lines of a check."""
    done = subprocess.run([sys.executable, os.path.join(CHECKS, script), source, build],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return done.returncode, done.stdout.splitlines()


def append(path, text):
    with open(path, "a", encoding="utf-8") as file:
        file.write(text)


def break_layers(source):
    # low.h is compiled with fx_high's include path when high.cpp includes it, so the quoted
    # name reaches the upper layer's file though no folder of low holds it.
    append(os.path.join(source, "lib", "low", "low.h"), '#include "parts/piece.h"\n')
    append(os.path.join(source, "lib", "low", "CMakeLists.txt"),
           "target_link_libraries(fx_low PRIVATE fx_high m)\n")
    readme = os.path.join(source, "README.md")
    with open(readme, encoding="utf-8") as file:
        lines = [line for line in file if not line.startswith("| `fx_app`")]
    with open(readme, "w", encoding="utf-8") as file:
        file.write("".join(lines).replace("| `fx_low`; ", "| `fx_low`, `fx_app`; "))


class LayeringChecksTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(SCRATCH, ignore_errors=True)
        cls.clean, clean = configure("clean")
        cls.broken, broken = configure("broken", break_layers)
        if clean.wait() != 0 or broken.wait() != 0:
            raise RuntimeError("the fixture project does not configure")

    def test_clean_fixture_passes_every_check(self):
        for script in ("check_includes.py", "check_links.py", "check_readme.py"):
            status, lines = run_check(script, *self.clean)
            self.assertEqual((script, status), (script, 0), lines)

    def test_upward_include_through_another_targets_include_path_fails(self):
        status, lines = run_check("check_includes.py", *self.broken)
        self.assertEqual(status, 1)
        self.assertEqual(lines[:-1], ['lib/low/low.h:4: low includes high: "parts/piece.h" '
                                      'reaches lib/high/parts/piece.h'])

    def test_upward_link_and_outside_library_below_its_layer_fail(self):
        status, lines = run_check("check_links.py", *self.broken)
        self.assertEqual(status, 1)
        self.assertEqual(lines[:-1], ["lib/low: fx_low (low) links fx_high (high), which its "
                                      "layers do not reach",
                                      "lib/low: fx_low (low) links m, kept to the layers that "
                                      "reach high"])

    def test_readme_table_that_differs_from_the_build_fails(self):
        status, lines = run_check("check_readme.py", *self.broken)
        self.assertEqual(status, 1)
        self.assertEqual(sorted(lines[:-1]), [
            "README.md: the table lacks the target fx_app (lib/app)",
            "README.md:5: fx_low links fx_high, which the table leaves out",
            "README.md:6: the table says fx_high links fx_app; the build does not",
        ])

    def test_build_dir_without_the_graph_fails_with_advice(self):
        source, build = self.clean
        empty = os.path.join(SCRATCH, "unconfigured")
        os.makedirs(os.path.join(empty, "layering"))
        shutil.copy(os.path.join(build, "layering", "target_graph.txt"),
                    os.path.join(empty, "layering"))
        status, lines = run_check("check_includes.py", source, empty)
        self.assertEqual(status, 1)
        self.assertIn(f"run `cmake {os.path.realpath(empty)}` once", lines[-1])


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    CMAKE, GENERATOR, SCRATCH = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    unittest.main(argv=sys.argv[:1], verbosity=2)
