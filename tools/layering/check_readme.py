#!/usr/bin/env python3
"""Fails when the README's table of the build graph and CMake's target graph of a configured
build dir disagree.

Usage: check_readme.py REPOSITORY BUILD_DIR
The table follows the paragraph that starts "The build graph". A row names its targets in
backquotes in the first cell (names in parentheses are only mentioned) and their links in the
second: targets in backquotes, outside libraries in plain words. A row of several targets splits
its links with ";" into one part per target, or gives one list for all. Every target of lib/ and
sources/ needs a row or a mention; a row's target must link each target it names and name each
target it links. Exits 1 on a difference, else 0.
"""

import os
import re
import sys

from build_graph import BuildGraph
from check_runner import run

README = "README.md"
TABLE_INTRO = "The build graph"
NAME = re.compile(r"`([^`]+)`")
PARENTHESES = re.compile(r"\([^)]*\)")


class Row:
    def __init__(self, number, targets, mentioned, links):
        self.number = number  # line of the README
        self.targets = targets  # the row's targets, in order
        self.mentioned = mentioned  # targets named in parentheses
        self.links = links  # per target: the targets the row says it links


def read_rows(repository):
    """The rows of the build-graph table, and the problems with reading them."""
    rows, problems = [], []
    with open(os.path.join(repository, README), encoding="utf-8") as text:
        lines = text.read().split("\n")
    start = next((i for i, line in enumerate(lines) if line.startswith(TABLE_INTRO)), None)
    if start is None:
        return rows, [f"{README}: no paragraph starts with \"{TABLE_INTRO}\""]
    first = next((i for i in range(start, len(lines)) if lines[i].startswith("|")), len(lines))
    # The header row and the separator row come first.
    number = first + 2
    while number < len(lines) and lines[number].startswith("|"):
        cells = lines[number].strip().strip("|").split("|")
        where = f"{README}:{number + 1}"
        if len(cells) != 2:
            problems.append(f"{where}: a row needs two cells, target and links")
        else:
            row, problem = read_row(number + 1, cells[0], cells[1])
            if problem:
                problems.append(f"{where}: {problem}")
            else:
                rows.append(row)
        number += 1
    if not rows and not problems:
        problems.append(f"{README}:{start + 1}: no table follows \"{TABLE_INTRO}\"")
    return rows, problems


def read_row(number, target_cell, link_cell):
    targets = NAME.findall(PARENTHESES.sub("", target_cell))
    mentioned = [n for part in PARENTHESES.findall(target_cell) for n in NAME.findall(part)]
    if not targets:
        return None, "the row names no target"
    parts = [link_cell] if len(targets) == 1 else link_cell.split(";")
    if len(parts) == 1:
        parts = parts * len(targets)
    if len(parts) != len(targets):
        return None, (f"{len(targets)} targets, but {len(parts)} link lists split by \";\"")
    return Row(number, targets, mentioned, [NAME.findall(part) for part in parts]), None


def compare(graph, rows):
    problems = []
    listed = set()
    for row in rows:
        where = f"{README}:{row.number}"
        for name in row.targets + row.mentioned:
            listed.add(name)
            if name not in graph.targets:
                problems.append(f"{where}: the table names {name}, which the build does not have")
        for name, named_links in zip(row.targets, row.links):
            if name not in graph.targets:
                continue
            links = graph.linked_targets(name)
            for link in named_links:
                if link not in links:
                    problems.append(f"{where}: the table says {name} links {link}; "
                                    "the build does not")
            for link in links:
                if link not in named_links:
                    problems.append(f"{where}: {name} links {link}, which the table leaves out")
    for target in graph.layered_targets():
        if target.kind != "UTILITY" and target.name not in listed:
            problems.append(f"{README}: the table lacks the target {target.name} "
                            f"({graph.relative(target.folder)})")
    return problems


def check(repository, build_dir):
    graph = BuildGraph.read(repository, build_dir, with_sources=False)
    rows, problems = read_rows(repository)
    return problems + compare(graph, rows)


if __name__ == "__main__":
    sys.exit(run(__doc__, check, "the README's build graph matches the build",
                 "difference(s) between the README's build graph and the build"))
