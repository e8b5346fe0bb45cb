"""The layers of layers.txt: which CMake target each layer is built into, which layers each may
reach, and which layer a file of lib/ or sources/ belongs to."""

import os

LAYERED_FOLDERS = ("lib/", "sources/")


class TableError(Exception):
    """layers.txt cannot be read; the message names the line."""


class LayerTable:
    def __init__(self, links, targets, paths, libraries=None):
        self.links = links  # layer -> the layers it links directly
        self.paths = paths  # (path prefix, layer), in file order
        # outside library -> the layer a target must reach to link it
        self.libraries = libraries or {}
        self.layers_of_target = {}
        for layer, target in targets.items():
            self.layers_of_target.setdefault(target, []).append(layer)
        self.reach = {layer: self._reachable(layer) for layer in links}
        self._layer_of = {}

    @classmethod
    def read(cls, path):
        links, targets, paths, libraries = {}, {}, [], {}
        with open(path, encoding="utf-8") as table:
            for number, line in enumerate(table, 1):
                words = line.split("#", 1)[0].split()
                if not words:
                    continue
                if words[0] == "layer" and len(words) >= 4:
                    links[words[1]] = [w for w in words[3:] if w != "-"]
                    targets[words[1]] = words[2]
                elif words[0] == "path" and len(words) == 3:
                    paths.append((words[1], words[2]))
                elif words[0] == "library" and len(words) == 3:
                    libraries[words[1]] = words[2]
                else:
                    raise TableError(f"{path}:{number}: cannot read: {line.strip()}")
        for layer, below in links.items():
            for name in below:
                if name not in links:
                    raise TableError(f"{path}: layer {layer} links the unknown layer {name}")
        for prefix, layer in paths:
            if layer not in links:
                raise TableError(f"{path}: {prefix} names the unknown layer {layer}")
        for library, layer in libraries.items():
            if layer not in links:
                raise TableError(f"{path}: library {library} names the unknown layer {layer}")
        return cls(links, targets, paths, libraries)

    def _reachable(self, layer):
        """The layer itself and every layer it links, directly or through others."""
        seen = {layer}
        pending = list(self.links[layer])
        while pending:
            name = pending.pop()
            if name not in seen:
                seen.add(name)
                pending.extend(self.links[name])
        return seen

    def layer_of(self, path):
        """The layer of a file given relative to the repository, or None. The longest prefix
        decides; a prefix without a trailing "/" names one file or a file stem (.h and .cpp)."""
        if path in self._layer_of:
            return self._layer_of[path]
        stem = os.path.splitext(path)[0]
        best = None
        for prefix, layer in self.paths:
            if prefix.endswith("/"):
                matches = path.startswith(prefix)
            else:
                matches = path == prefix or stem == prefix
            if matches and (best is None or len(prefix) > len(best[0])):
                best = (prefix, layer)
        self._layer_of[path] = best[1] if best else None
        return self._layer_of[path]

    def target_reach(self, target):
        """Every layer a target built from the given layers may reach (empty for no layer)."""
        reach = set()
        for layer in self.layers_of_target.get(target, []):
            reach |= self.reach[layer]
        return reach


def is_layered(path):
    """Whether a path relative to the repository lies in the folders the layers cover."""
    return path.startswith(LAYERED_FOLDERS)
