"""The targets of a configured build dir, as CMake states them: each target's type, folder and
direct links (layering/target_graph.txt, written by cmake/TargetGraph.cmake) and, for targets
that compile, their sources with the include directories the compiler gets (the file API's
code model)."""

import glob
import json
import os
import re

from layer_table import is_layered

GRAPH_FILE = os.path.join("layering", "target_graph.txt")
REPLY_FOLDER = os.path.join(".cmake", "api", "v1", "reply")
CLIENT = "client-layering"
# Items of a link list that name no library: the markers CMake puts around links made from
# another folder, "::@(0x...)" and "::@".
DIRECTORY_MARKER = re.compile(r"^::@(\(.*\))?$")
LINK_ONLY = re.compile(r"^\$<LINK_ONLY:(.*)>$")


class GraphError(Exception):
    """The build dir does not hold what the checks read; the message says what to do."""


class Target:
    def __init__(self, name, kind, folder):
        self.name = name
        self.kind = kind  # CMake's TYPE: STATIC_LIBRARY, INTERFACE_LIBRARY, EXECUTABLE, ...
        self.folder = folder  # absolute source folder of the CMakeLists.txt that made it
        self.links = []  # direct link items, in order: target names and outside libraries
        self.sources = []  # (absolute path, include directories in search order) per compiled file


class BuildGraph:
    def __init__(self, source_dir, build_dir):
        self.source_dir = os.path.realpath(source_dir)
        self.build_dir = os.path.realpath(build_dir)
        self.targets = {}
        self._relative = {}

    @classmethod
    def read(cls, source_dir, build_dir, with_sources=True):
        graph = cls(source_dir, build_dir)
        graph._read_links()
        if with_sources:
            graph._read_code_model()
        return graph

    def _read_links(self):
        path = os.path.join(self.build_dir, GRAPH_FILE)
        if not os.path.isfile(path):
            raise GraphError(f"{path} is missing: configure {self.build_dir} with this "
                             "project's CMakeLists.txt")
        with open(path, encoding="utf-8") as records:
            for line in records:
                fields = line.rstrip("\n").split("\t")
                if fields[0] == "target" and len(fields) == 4:
                    self.targets[fields[1]] = Target(fields[1], fields[2], fields[3])
                elif fields[0] == "link" and len(fields) == 3 and fields[1] in self.targets:
                    item = fields[2]
                    only = LINK_ONLY.match(item)
                    if only:
                        item = only.group(1)
                    links = self.targets[fields[1]].links
                    if not DIRECTORY_MARKER.match(item) and item not in links:
                        links.append(item)

    def _read_code_model(self):
        reply = os.path.join(self.build_dir, REPLY_FOLDER)
        indexes = sorted(glob.glob(os.path.join(reply, "index-*.json")))
        answer = None
        if indexes:
            with open(indexes[-1], encoding="utf-8") as index:
                answer = json.load(index).get("reply", {}).get(CLIENT, {}).get("codemodel-v2")
        if not answer or "jsonFile" not in answer:
            raise GraphError(f"{self.build_dir} holds no answer to the code-model query: it was "
                             "configured before the query existed; run "
                             f"`cmake {self.build_dir}` once")
        with open(os.path.join(reply, answer["jsonFile"]), encoding="utf-8") as model_file:
            model = json.load(model_file)
        # One configuration: the checks run on single-configuration (Ninja) build dirs.
        for entry in model["configurations"][0]["targets"]:
            target = self.targets.get(entry["name"])
            if target is None:
                continue
            with open(os.path.join(reply, entry["jsonFile"]), encoding="utf-8") as target_file:
                self._read_sources(target, json.load(target_file))

    def _read_sources(self, target, description):
        groups = []
        for group in description.get("compileGroups", []):
            includes = group.get("includes", [])
            # The compiler searches -I folders before -isystem ones.
            ordered = [i for i in includes if not i.get("isSystem")]
            ordered += [i for i in includes if i.get("isSystem")]
            groups.append(tuple(os.path.normpath(os.path.join(self.source_dir, i["path"]))
                                for i in ordered))
        for source in description.get("sources", []):
            if "compileGroupIndex" in source:
                path = os.path.normpath(os.path.join(self.source_dir, source["path"]))
                target.sources.append((path, groups[source["compileGroupIndex"]]))

    def relative(self, path):
        """A path relative to the repository, or None for one outside it or in the build dir."""
        known = self._relative.get(path, False)
        if known is False:
            real = os.path.realpath(path)
            known = None
            if real.startswith(self.source_dir + os.sep) and \
                    not real.startswith(self.build_dir + os.sep):
                known = os.path.relpath(real, self.source_dir)
            self._relative[path] = known
        return known

    def is_ours(self, path):
        """Whether a file lies in the repository or in the build dir."""
        return self.relative(path) is not None or \
            os.path.realpath(path).startswith(self.build_dir + os.sep)

    def layered_targets(self):
        """The targets made by a CMakeLists.txt of lib/ or sources/."""
        for target in self.targets.values():
            folder = self.relative(target.folder)
            if folder is not None and is_layered(folder + "/"):
                yield target

    def linked_targets(self, name):
        """The targets a target links directly, outside libraries left out."""
        return [item for item in self.targets[name].links if item in self.targets]
