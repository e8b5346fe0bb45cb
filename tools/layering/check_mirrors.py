#!/usr/bin/env python3
"""Fails when a folder of tests/ or bench/ holding test or benchmark sources mirrors no folder
of the code and tools/layering/unmirrored.txt does not list it.

Usage: check_mirrors.py REPOSITORY
A test folder tests/P mirrors the folder P of lib/, sources/, tools/ or docs/; a benchmark
folder bench/P mirrors lib/engine2d/P, sources/P or tools/P. A folder the list names is allowed
with the folders below it. Prints each folder that mirrors nothing with the nearest folder of
the code (and the folders of the code with its name, if any), and each entry of the list that
names no folder or gives no reason; exits 1 when there is one, else 0.
"""

import os
import sys

ALLOWED = os.path.join("tools", "layering", "unmirrored.txt")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".lua", ".py", ".sh")
CODE_FOLDERS = ("lib", "sources", "tools", "docs")
BENCH_ROOTS = ("lib/engine2d", "sources", "tools")


def mirrored_folders(tree, path):
    """The folders of the code that the folder path of tree (relative to it) may mirror."""
    if tree == "tests":
        return [path] if path.split("/")[0] in CODE_FOLDERS else []
    return [f"{root}/{path}" for root in BENCH_ROOTS]


def read_allowed(repository):
    """The folders of the list (ending in "/") and the problems with its entries."""
    allowed, problems = [], []
    path = os.path.join(repository, ALLOWED)
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            words = line.split("#", 1)[0].split(None, 1)
            if not words:
                continue
            folder = words[0].rstrip("/") + "/"
            if len(words) < 2:
                problems.append(f"{ALLOWED}:{number}: {folder} needs a reason")
            elif not os.path.isdir(os.path.join(repository, folder)):
                problems.append(f"{ALLOWED}:{number}: {folder} does not exist")
            allowed.append(folder)
    return allowed, problems


def source_folders(repository, tree):
    """The folders of tree, relative to the repository, that hold a test or benchmark source."""
    for folder, subfolders, files in os.walk(os.path.join(repository, tree)):
        subfolders.sort()
        if any(name.endswith(SOURCE_SUFFIXES) for name in files):
            yield os.path.relpath(folder, repository).replace(os.sep, "/")


def nearest(repository, candidates):
    """The deepest existing folder on the way to any of the candidate folders."""
    best = None
    for candidate in candidates:
        parts = candidate.split("/")
        while parts and not os.path.isdir(os.path.join(repository, *parts)):
            parts.pop()
        if parts and (best is None or len(parts) > best.count("/") + 1):
            best = "/".join(parts)
    return best


def named_like(repository, name):
    """The folders of the code named name."""
    found = []
    for root in CODE_FOLDERS:
        for folder, subfolders, _ in os.walk(os.path.join(repository, root)):
            subfolders.sort()
            if name in subfolders:
                found.append(os.path.relpath(os.path.join(folder, name), repository)
                             .replace(os.sep, "/") + "/")
    return sorted(set(found))


def check(repository):
    allowed, problems = read_allowed(repository)
    for tree in ("tests", "bench"):
        for folder in source_folders(repository, tree):
            if folder == tree or any((folder + "/").startswith(a) for a in allowed):
                continue
            candidates = mirrored_folders(tree, folder[len(tree) + 1:])
            if any(os.path.isdir(os.path.join(repository, c)) for c in candidates):
                continue
            close = nearest(repository, candidates)
            problem = f"{folder}/: mirrors no folder of the code (nearest: {close + '/' if close else 'none'}"
            same = named_like(repository, os.path.basename(folder))
            if same:
                problem += f"; named like it: {', '.join(same)}"
            problems.append(problem + ")")
    return problems


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    found = check(sys.argv[1])
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} folder(s) of tests/ or bench/ that mirror no folder of the code "
              f"(move them beside their code's mirror, or list them in {ALLOWED})")
        sys.exit(1)
    print("test and benchmark folders mirror the code")
