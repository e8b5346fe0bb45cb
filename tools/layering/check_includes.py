#!/usr/bin/env python3
"""Fails when an #include in lib/ or sources/ reaches a file of a layer that its own layer may
not reach (tools/layering/layers.txt), or when a file there belongs to no layer.

Usage: check_includes.py REPOSITORY BUILD_DIR
Each include is resolved as the compiler resolves it: a quoted one first beside the including
file, then, like an angle one, through the include directories of the target that compiles
it, in order (CMake's code model of the configured BUILD_DIR). A header is read with the
directories of every target whose sources reach it; one that no compiled file reaches, with
those of the target whose folder holds it. Prints each offence as file:line with the two layers,
the include as written and the file it reaches; exits 1 when there is one, else 0.
"""

import os
import re
import sys

from build_graph import BuildGraph
from check_runner import read_layers, run
from layer_table import is_layered

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".inl")
INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^">]+)[">]')


class IncludeWalker:
    def __init__(self, graph, table):
        self.graph = graph
        self.table = table
        self.problems = []
        self.checked = set()  # layered files whose includes were checked at least once
        self.resolved = set()  # (file, line, file reached) already checked
        self._includes = {}
        self._is_file = {}

    def includes_of(self, path):
        """(line number, quoted?, name) for each #include of a file, read once."""
        found = self._includes.get(path)
        if found is None:
            found = []
            if not self.is_file(path):
                return found  # a generated source not built yet
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if match:
                        found.append((number, match.group(1) == '"', match.group(2)))
            self._includes[path] = found
        return found

    def is_file(self, path):
        known = self._is_file.get(path)
        if known is None:
            known = self._is_file[path] = os.path.isfile(path)
        return known

    def resolve(self, including, quoted, name, directories):
        folders = ([os.path.dirname(including)] if quoted else []) + list(directories)
        for folder in folders:
            candidate = os.path.normpath(os.path.join(folder, name))
            if self.is_file(candidate):
                return candidate
        return None

    def walk(self, start, directories):
        """Checks the includes of a compiled file and of every header of ours it reaches."""
        seen = {start}
        pending = [start]
        while pending:
            path = pending.pop()
            relative = self.graph.relative(path)
            layered = relative is not None and is_layered(relative)
            if layered:
                self.checked.add(relative)
            for number, quoted, name in self.includes_of(path):
                reached = self.resolve(path, quoted, name, directories)
                if reached is None:
                    continue
                if layered and (relative, number, reached) not in self.resolved:
                    self.resolved.add((relative, number, reached))
                    self.check(relative, number, name, reached)
                # System headers are not followed.
                if reached not in seen and self.graph.is_ours(reached):
                    seen.add(reached)
                    pending.append(reached)

    def check(self, source, number, name, reached):
        layer = self.table.layer_of(source)
        target = self.graph.relative(reached)
        if layer is None or target is None:
            return
        target_layer = self.table.layer_of(target)
        # A layered file without a layer is reported once, by itself.
        if target_layer is None and not is_layered(target):
            self.problems.append(f"{source}:{number}: {layer} includes \"{name}\", which "
                                 f"reaches {target}, outside the layers")
        elif target_layer is not None and target_layer not in self.table.reach[layer]:
            self.problems.append(f"{source}:{number}: {layer} includes {target_layer}: "
                                 f"\"{name}\" reaches {target}")


def layered_files(repository):
    for top in ("lib", "sources"):
        for folder, _, files in os.walk(os.path.join(repository, top)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), repository)


def owning_target(graph, path):
    """The compiling target whose folder holds the file most closely, or None."""
    best = None
    for target in graph.targets.values():
        if not target.sources:
            continue
        folder = target.folder + os.sep
        if path.startswith(folder) and (best is None or len(folder) > len(best.folder)):
            best = target
    return best


def check(repository, build_dir):
    table = read_layers(repository)
    graph = BuildGraph.read(repository, build_dir)
    walker = IncludeWalker(graph, table)
    for target in graph.targets.values():
        for path, directories in target.sources:
            walker.walk(path, directories)
    for relative in layered_files(graph.source_dir):
        if table.layer_of(relative) is None:
            walker.problems.append(f"{relative}: belongs to no layer in layers.txt")
        elif relative not in walker.checked:
            path = os.path.join(graph.source_dir, relative)
            owner = owning_target(graph, path)
            walker.walk(path, owner.sources[0][1] if owner else ())
    return walker.problems


if __name__ == "__main__":
    sys.exit(run(__doc__, check, "includes follow the layers",
                 "problem(s) with the layers of tools/layering/layers.txt"))
