#!/usr/bin/env python3
"""Checks the layer order of game/ (docs/architecture.md explains it).

    python3 tools/check_layers.py [ROOT]

ROOT is the repository (default: the one holding this script). Every `#include "game/..."` of a file
under ROOT/game must name a folder of the same rank or below its own, and no circle of files may span
two folders. A file is a unit with its header: game/battle/player.h and player.cpp are one node, so a
circle is a set of units that reach each other through their includes. Prints each fault and exits 1,
or prints one line and exits 0.
"""

import os
import re
import sys

# Bottom to top; folders in one entry share a rank and may include each other (but never in a circle).
LAYERS = [
    ("data",),
    ("ui",),
    ("items", "crafting"),
    ("battle",),
    ("progression", "services"),
    ("scenes",),
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}

INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^"]+)"', re.MULTILINE)
SOURCE_ENDINGS = (".h", ".cpp")


def unit_of(path):
    """game/battle/player.cpp -> battle/player"""
    return os.path.splitext(path)[0]


def folder_of(unit):
    return unit.split("/", 1)[0]


def read_includes(game_dir):
    """{file relative to game/: [included paths relative to game/]}"""
    includes = {}
    for base, dirs, files in os.walk(game_dir):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            full = os.path.join(base, name)
            rel = os.path.relpath(full, game_dir).replace(os.sep, "/")
            with open(full, encoding="utf-8", errors="replace") as f:
                includes[rel] = INCLUDE.findall(f.read())
    return includes


def back_edges(includes):
    faults = []
    for source, targets in sorted(includes.items()):
        here = folder_of(source)
        for target in targets:
            there = folder_of(target)
            if here in RANK and there in RANK and RANK[there] > RANK[here]:
                faults.append(f"back edge: game/{source} includes game/{target} ({there} is above {here})")
    return faults


def unplaced_folders(includes):
    folders = {folder_of(p) for p in includes if "/" in p}
    folders |= {folder_of(t) for targets in includes.values() for t in targets if "/" in t}
    return [f"game/{f}: a folder with no place in the layer order (tools/check_layers.py, LAYERS)"
            for f in sorted(folders - RANK.keys())]


def strongly_connected(graph):
    """Tarjan's components of {node: set(nodes)}, iteratively (no recursion limit to meet)."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(sorted(component))
    return components


def cross_folder_circles(includes):
    graph = {}
    for source, targets in includes.items():
        node = unit_of(source)
        graph.setdefault(node, set())
        for target in targets:
            other = unit_of(target)
            if other != node:
                graph[node].add(other)
    faults = []
    for component in strongly_connected(graph):
        if len({folder_of(u) for u in component}) > 1:
            faults.append("circle across folders: " + ", ".join("game/" + u for u in component))
    return sorted(faults)


def check(root):
    game_dir = os.path.join(root, "game")
    if not os.path.isdir(game_dir):
        return [f"{game_dir}: no such folder"], 0
    includes = read_includes(game_dir)
    faults = unplaced_folders(includes) + back_edges(includes) + cross_folder_circles(includes)
    return faults, len(includes)


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults, files = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} fault(s) in the includes of game/ (docs/architecture.md gives the order)")
        return 1
    order = " < ".join("/".join(folders) for folders in LAYERS)
    print(f"layers: {files} files of game/ keep the order {order}; no circle spans two folders")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
