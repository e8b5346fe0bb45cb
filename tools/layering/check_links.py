#!/usr/bin/env python3
"""Fails when a target of lib/ or sources/ links against the layers of
tools/layering/layers.txt, as CMake's target graph of a configured build dir states the links.

Usage: check_links.py REPOSITORY BUILD_DIR
A target may link a target built from a layer that one of its own layers reaches, and an outside
library that layers.txt keeps to a layer only when it reaches that layer. An interface library
with no layer stands for what it links. A target of lib/ or sources/ needs a layer, and
a file it compiles must belong to a layer it reaches. Exits 1 on an offence, else 0.
"""

import sys

from build_graph import BuildGraph
from check_runner import read_layers, run
from layer_table import is_layered

UNBUILT_KINDS = ("UTILITY", "INTERFACE_LIBRARY")


def direct_links(graph, table, name):
    """(linked target, the interface libraries passed on the way) for each target a target
    links, with interface libraries that have no layer opened up."""
    found = []
    pending = [(linked, ()) for linked in graph.linked_targets(name)]
    seen = set()
    while pending:
        linked, through = pending.pop(0)
        if linked in seen:
            continue
        seen.add(linked)
        target = graph.targets[linked]
        if target.kind == "INTERFACE_LIBRARY" and linked not in table.layers_of_target:
            pending.extend((more, through + (linked,)) for more in graph.linked_targets(linked))
        else:
            found.append((linked, through))
    return found


def describe(table, name):
    layers = table.layers_of_target.get(name)
    return f"{name} ({', '.join(layers)})" if layers else f"{name} (no layer)"


def check_target(graph, table, target):
    problems = []
    reach = table.target_reach(target.name)
    if not reach:
        if target.kind not in UNBUILT_KINDS:
            problems.append(f"{graph.relative(target.folder)}: target {target.name} belongs to "
                            "no layer in layers.txt")
        return problems
    for linked, through in direct_links(graph, table, target.name):
        linked_layers = table.layers_of_target.get(linked, [])
        if reach.isdisjoint(linked_layers):
            way = f" through {', '.join(through)}" if through else ""
            problems.append(f"{graph.relative(target.folder)}: {describe(table, target.name)} "
                            f"links {describe(table, linked)}{way}, which its layers do not reach")
    for library in target.links:
        layer = table.libraries.get(library)
        if layer is not None and layer not in reach:
            problems.append(f"{graph.relative(target.folder)}: {describe(table, target.name)} "
                            f"links {library}, kept to the layers that reach {layer}")
    for path, _ in target.sources:
        relative = graph.relative(path)
        if relative is None or not is_layered(relative):
            continue
        layer = table.layer_of(relative)
        if layer is not None and layer not in reach:
            problems.append(f"{relative}: of layer {layer}, is built into "
                            f"{describe(table, target.name)}, whose layers do not reach it")
    return problems


def check(repository, build_dir):
    table = read_layers(repository)
    graph = BuildGraph.read(repository, build_dir)
    problems = []
    for target in graph.layered_targets():
        problems.extend(check_target(graph, table, target))
    for name in sorted(set(table.layers_of_target) - set(graph.targets)):
        problems.append(f"layers.txt names the target {name}, which the build does not have")
    return problems


if __name__ == "__main__":
    sys.exit(run(__doc__, check, "links follow the layers",
                 "problem(s) with the layers of tools/layering/layers.txt"))
