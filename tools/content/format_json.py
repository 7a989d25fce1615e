#!/usr/bin/env python3
"""Rewrites content JSON files in the house layout: two-space indent, lists of plain values
and small objects on one line, so diffs of balance changes stay one line each."""
import json
import sys

WIDTH = 180


def dump(value, indent):
    flat = json.dumps(value, ensure_ascii=False)
    simple = not isinstance(value, (dict, list)) or all(
        not isinstance(v, (dict, list)) for v in (value.values() if isinstance(value, dict) else value))
    if simple and len(flat) + indent <= WIDTH:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        rows = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {dump(v, indent + 2)}"
                for k, v in value.items()]
        return "{\n" + ",\n".join(rows) + "\n" + " " * indent + "}"
    if isinstance(value, list):
        rows = [pad + dump(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(rows) + "\n" + " " * indent + "]"
    return flat


for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(data, 0) + "\n")
