#!/usr/bin/env python3
"""Fails when a folder of tests/ or bench/ holding test or benchmark sources mirrors no folder
of the code, or when a test or benchmark named after a file of the code sits in the mirror of
another folder, unless tools/layering/unmirrored.txt lists the folder or file.

Usage: check_mirrors.py REPOSITORY
A test folder tests/P mirrors the folder P of lib/, sources/, tools/ or docs/; a benchmark
folder bench/P mirrors lib/engine2d/P, sources/P or tools/P. A test X_test.cpp or X_test.lua,
or a benchmark X_bench.cpp, belongs to the folder of the code holding a source file named X
(X.h, X.cpp, X.lua, ...): when that folder is one its own folder does not mirror, it is named
with where X lives and where it belongs. A name no source file carries (a test named after a
behaviour) or one carried in several folders, none of them mirrored, says nothing of the place.
A folder the list names is allowed with everything below it; a file it names must be one this
check would name. Prints each finding and each entry of the list that names nothing, gives no
reason or allows a file sitting beside its code; exits 1 when there is one, else 0.
"""

import os
import sys

ALLOWED = os.path.join("tools", "layering", "unmirrored.txt")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".lua", ".py", ".sh")
CODE_FOLDERS = ("lib", "sources", "tools", "docs")
BENCH_ROOTS = ("lib/engine2d", "sources", "tools")
# The endings that name a test or a benchmark after what it covers, per tree.
NAMED_AFTER = {"tests": ("_test.cpp", "_test.lua"), "bench": ("_bench.cpp",)}


def mirrored_folders(tree, path):
    """The folders of the code that the folder path of tree (relative to it) may mirror."""
    if tree == "tests":
        return [path] if path.split("/")[0] in CODE_FOLDERS else []
    return [f"{root}/{path}" for root in BENCH_ROOTS]


def mirror_of(tree, code_folder):
    """The folder of tree that mirrors the folder code_folder, or None."""
    if tree == "tests":
        return f"tests/{code_folder}"
    for root in BENCH_ROOTS:
        if code_folder == root or code_folder.startswith(root + "/"):
            return f"bench{code_folder[len(root):]}"
    return None


def read_allowed(repository):
    """The folders (ending in "/") and files of the list, and the problems with its entries."""
    allowed, problems = [], []
    path = os.path.join(repository, ALLOWED)
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            words = line.split("#", 1)[0].split(None, 1)
            if not words:
                continue
            entry = words[0]
            # A folder ends in "/" however it is written; a file keeps its name.
            if os.path.isdir(os.path.join(repository, entry)) or not os.path.splitext(entry)[1]:
                entry = entry.rstrip("/") + "/"
            if len(words) < 2:
                problems.append(f"{ALLOWED}:{number}: {entry} needs a reason")
            elif not os.path.exists(os.path.join(repository, entry)):
                problems.append(f"{ALLOWED}:{number}: {entry} does not exist")
            allowed.append((number, entry))
    return allowed, problems


def walk(repository, tree):
    """The folders of tree, relative to the repository, with their file names, in order."""
    for folder, subfolders, files in os.walk(os.path.join(repository, tree)):
        subfolders.sort()
        yield os.path.relpath(folder, repository).replace(os.sep, "/"), sorted(files)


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


def code_files(repository):
    """The folders of the code holding a source file of each name (without its suffix)."""
    homes = {}
    for root in CODE_FOLDERS:
        for folder, files in walk(repository, root):
            for name in files:
                stem, suffix = os.path.splitext(name)
                if suffix in SOURCE_SUFFIXES:
                    homes.setdefault(stem, set()).add(folder)
    return homes


def unmirrored_folder(repository, tree, folder):
    """Why the test or benchmark folder mirrors no folder of the code, or None when it does."""
    candidates = mirrored_folders(tree, folder[len(tree) + 1:])
    if any(os.path.isdir(os.path.join(repository, c)) for c in candidates):
        return None
    close = nearest(repository, candidates)
    close = close + "/" if close else "none"
    problem = f"{folder}/: mirrors no folder of the code (nearest: {close}"
    same = named_like(repository, os.path.basename(folder))
    if same:
        problem += f"; named like it: {', '.join(same)}"
    return problem + ")"


def misplaced_file(tree, folder, name, homes):
    """Why the test or benchmark folder/name sits beside the wrong code, or None."""
    ending = next((e for e in NAMED_AFTER[tree] if name.endswith(e)), None)
    if ending is None:
        return None
    covered = name[:-len(ending)]
    found = homes.get(covered, set())
    if len(found) != 1 or found & set(mirrored_folders(tree, folder[len(tree) + 1:])):
        return None
    home = next(iter(found))
    place = mirror_of(tree, home)
    belongs = f"move it to {place}/" if place else f"no folder of {tree}/ mirrors it"
    return f"{folder}/{name}: {covered} lives in {home}/ ({belongs})"


def check(repository):
    allowed, problems = read_allowed(repository)
    allowed_folders = [entry for _, entry in allowed if entry.endswith("/")]
    allowed_files = {entry: number for number, entry in allowed if not entry.endswith("/")}
    homes = code_files(repository)
    for tree in ("tests", "bench"):
        for folder, files in walk(repository, tree):
            if any((folder + "/").startswith(a) for a in allowed_folders):
                continue
            if folder != tree and any(name.endswith(SOURCE_SUFFIXES) for name in files):
                problem = unmirrored_folder(repository, tree, folder)
                if problem:
                    problems.append(problem)
            for name in files:
                problem = misplaced_file(tree, folder, name, homes)
                number = allowed_files.pop(f"{folder}/{name}", None)
                if problem and number is None:
                    problems.append(problem)
                elif number is not None and not problem:
                    problems.append(f"{ALLOWED}:{number}: {folder}/{name} sits beside its code; "
                                    "remove the entry")
    return problems


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    found = check(sys.argv[1])
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} folder(s) or file(s) of tests/ or bench/ away from their code's "
              f"mirror (move them there, or list them with a reason in {ALLOWED})")
        sys.exit(1)
    print("test and benchmark folders and files mirror the code")
