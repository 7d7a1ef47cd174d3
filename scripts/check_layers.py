#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder above its own.

The folders under src/ form layers, lowest first; a file may include headers of its own
folder and of the folders below it, never of one above:
    platform <- text <- readers <- cleanup <- markup <- writers <- video <- app
Usage: check_layers.py [SRC_DIR]
"""
import pathlib
import re
import sys

LAYERS = ["platform", "text", "readers", "cleanup", "markup", "writers", "video", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.M)


def violations(src):
    rank = {name: i for i, name in enumerate(LAYERS)}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.parent.name not in rank:
            continue
        own = rank[path.parent.name]
        for match in INCLUDE.finditer(path.read_text(encoding="utf-8")):
            folder = match.group(1)
            if folder in rank and rank[folder] > own:
                yield f"{path.relative_to(src.parent)}: includes {match.group(0).split()[-1]} " \
                      f"({folder} is above {path.parent.name})"
            elif folder not in rank:
                yield f"{path.relative_to(src.parent)}: includes {match.group(0).split()[-1]} " \
                      f"(no layer named {folder})"


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent.parent / "src")
    found = list(violations(src))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layer order {' <- '.join(LAYERS)}")
        return 1
    print("layers: every include goes downwards")
    return 0


if __name__ == "__main__":
    sys.exit(main())
