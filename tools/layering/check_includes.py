#!/usr/bin/env python3
"""Fails when an #include in lib/ or sources/ runs against the layers in layers.txt.

Usage: check_includes.py REPOSITORY
Prints each offending include as file:line, the two layers and the header; exits 1 when there
is one, or when a source file belongs to no layer, and 0 otherwise.
"""

import os
import re
import sys

SCANNED = ("lib", "sources")
INCLUDE_ROOTS = ("lib/engine2d", "sources")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c")
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def read_table(path):
    links = {}
    paths = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "layer" and len(words) >= 4:
                links[words[1]] = [w for w in words[3:] if w != "-"]
            elif words[0] == "path" and len(words) == 3:
                paths.append((words[1], words[2]))
            else:
                sys.exit(f"{path}:{number}: cannot read: {line.strip()}")
    for layer, below in links.items():
        for name in below:
            if name not in links:
                sys.exit(f"{path}: layer {layer} links the unknown layer {name}")
    for prefix, layer in paths:
        if layer not in links:
            sys.exit(f"{path}: {prefix} names the unknown layer {layer}")
    return links, paths


def reachable(links):
    """Each layer with every layer it may include: itself and all it links, transitively."""
    result = {}
    for layer in links:
        seen = {layer}
        pending = list(links[layer])
        while pending:
            name = pending.pop()
            if name not in seen:
                seen.add(name)
                pending.extend(links[name])
        result[layer] = seen
    return result


def layer_of(path, paths):
    stem = os.path.splitext(path)[0]
    best = None
    for prefix, layer in paths:
        if prefix.endswith("/"):
            matches = path.startswith(prefix)
        else:
            matches = path == prefix or stem == prefix
        if matches and (best is None or len(prefix) > len(best[0])):
            best = (prefix, layer)
    return best[1] if best else None


def resolve(repository, folder, header):
    """The included file relative to the repository, or None for a header outside it."""
    for root in INCLUDE_ROOTS:
        candidate = os.path.join(root, header)
        if os.path.isfile(os.path.join(repository, candidate)):
            return os.path.normpath(candidate)
    beside = os.path.join(folder, header)
    if os.path.isfile(os.path.join(repository, beside)):
        return os.path.normpath(beside)
    return None


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    repository = sys.argv[1]
    links, paths = read_table(os.path.join(os.path.dirname(__file__), "layers.txt"))
    allowed = reachable(links)
    problems = []
    for top in SCANNED:
        for folder, _, files in os.walk(os.path.join(repository, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                source = os.path.relpath(os.path.join(folder, name), repository)
                layer = layer_of(source, paths)
                if layer is None:
                    problems.append(f"{source}: belongs to no layer in layers.txt")
                    continue
                with open(os.path.join(repository, source), encoding="utf-8",
                          errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(repository, os.path.dirname(source), match.group(1))
                        target_layer = layer_of(target, paths) if target else None
                        if target_layer is not None and target_layer not in allowed[layer]:
                            problems.append(f"{source}:{number}: {layer} includes "
                                            f"{target_layer}: \"{match.group(1)}\"")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s) with the layers of tools/layering/layers.txt")
        return 1
    print("includes follow the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
