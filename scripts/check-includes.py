#!/usr/bin/env python3
"""Checks that the folders of src/ include each other one way only.

Each folder may include its own files and those of the folders below it in LAYERS, never one
above it (the README's Layout explains the order). Prints every include that goes upwards as
FILE:LINE and the rule it breaks, and exits 1 when there is one.

    python3 scripts/check-includes.py [SRC_DIR]
"""
import os
import re
import sys

# Lowest first. A folder sees itself and every folder before it.
LAYERS = [
    "engine",
    "services",
    "storage",
    "progress",
    "presentation",
    "level",
    "player",
    "objects",
    "ui",
    "game",
    "editor",
    "app",
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer index of a path relative to src/, or None outside the known folders."""
    top = path.split("/", 1)[0]
    return LAYERS.index(top) if top in LAYERS else None


def check(src):
    faults = []
    for folder in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, folder)) and folder not in LAYERS:
            faults.append(f"{os.path.join(src, folder)}: folder '{folder}' has no place in the folder order: "
                          "add it to LAYERS in scripts/check-includes.py and to the README's Layout")
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = layer_of(m.group(1))
                    if target is not None and target > own:
                        faults.append(
                            f"{path}:{number}: includes \"{m.group(1)}\": {LAYERS[own]}/ may not include "
                            f"{LAYERS[target]}/ (folders include only themselves and those below them: "
                            f"{' < '.join(LAYERS)})")
    return faults


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    src = os.path.normpath(src)
    if not os.path.isdir(src):
        print(f"check-includes: {src} is not a folder", file=sys.stderr)
        return 2
    faults = check(src)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-includes: {len(faults)} include(s) against the folder order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
