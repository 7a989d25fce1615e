#!/usr/bin/env python3
"""Finds include circles in engine/ and game/.

A class is its header and source together, so "A.cpp includes B.h and B.cpp includes A.h" is a
circle even though no header includes itself. Folders are checked too: no two folders of one
library may include each other, and the game's folders follow their layer order (a folder
includes only itself and the ones before it). Prints each fault and exits 1 when there is one.
"""
import pathlib
import re
import sys

GAME_ORDER = ["core", "save", "content", "economy", "progression", "collectibles", "shell",
              "scenes"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|game)/[^"]+)"', re.M)


def unit(path):
    return str(pathlib.PurePosixPath(path).with_suffix(""))


def folder(name):
    parts = name.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def graph(root):
    edges = {}
    for top in ("engine", "game"):
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            src = unit(file.relative_to(root).as_posix())
            for target in INCLUDE.findall(file.read_text(encoding="utf-8")):
                dst = unit(target)
                if dst != src:
                    edges.setdefault(src, set()).add(dst)
            edges.setdefault(src, set())
    return edges


def circles(edges):
    """Strongly connected components of more than one node (Tarjan, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return found


def folder_edges(edges):
    result = {}
    for src, targets in edges.items():
        for dst in targets:
            a, b = folder(src), folder(dst)
            if a != b:
                result.setdefault(a, set()).add(b)
    return result


def layer_faults(folders):
    faults = []
    for src, targets in sorted(folders.items()):
        if not src.startswith("game/"):
            continue
        for dst in sorted(targets):
            if dst.startswith("game/"):
                a, b = src.split("/")[1], dst.split("/")[1]
                if a in GAME_ORDER and b in GAME_ORDER and GAME_ORDER.index(b) > GAME_ORDER.index(a):
                    faults.append(f"{src} includes the later {dst}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    edges = graph(root)
    faults = ["circle: " + " <-> ".join(c) for c in circles(edges)]
    faults += ["folder circle: " + " <-> ".join(c) for c in circles(folder_edges(edges))]
    faults += layer_faults(folder_edges(edges))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
