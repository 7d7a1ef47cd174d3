#!/usr/bin/env python3
"""The folders under src/ and the folders each may include: written once, here.

A file may include headers of its own folder and of the folders ALLOWED lists for it, no
others; an allowed edge that no file uses fails too, so the map says what the code does. Two
branches rest on platform and text: the conversion core (readers, then cleanup and markup,
then writers) and video matching and naming; only app sees them.

The tests' helpers live in src/test_support/, outside the map: only tests (*_test.cpp) include
them, and a helper counts as the includes it makes itself, so through it a test reaches only
the folders its own folder may include.

Usage:
    check_layers.py [--readme README.md] [SRC_DIR]   check SRC_DIR (default: the project's src/)
                                                     and that the README quotes the map
    check_layers.py --map                            the map as the README quotes it
    check_layers.py --folders                        the folders lowest first, as a CMake list
"""
import pathlib
import re
import sys

# Folder -> the folders its files may include. A new edge is a decision, made here.
ALLOWED = {
    "platform": set(),
    "text": {"platform"},
    "encoding": {"platform", "text"},
    "readers": {"text"},
    "cleanup": {"readers", "text"},
    "markup": {"readers", "text"},
    "writers": {"markup", "readers", "text"},
    "video": {"platform", "text"},
    "app": {"platform", "text", "encoding", "readers", "cleanup", "writers", "video"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.M)
TEST_SUPPORT = "test_support"


def ordered_folders():
    """The folders lowest first (each after every folder it may include); fails on a cycle."""
    order, placed = [], set()
    while len(order) < len(ALLOWED):
        ready = [f for f in ALLOWED if f not in placed and ALLOWED[f] <= placed]
        if not ready:
            raise SystemExit("check_layers.py: the allowed includes form a cycle")
        # Among folders ready together, keep the order in which ALLOWED lists them.
        order.append(ready[0])
        placed.add(ready[0])
    return order


def map_text():
    """The map as quoted in the README: one line per folder, lowest first."""
    order = ordered_folders()
    rank = {name: i for i, name in enumerate(order)}
    width = max(len(name) for name in order)
    lines = []
    for name in order:
        below = sorted(ALLOWED[name], key=rank.get, reverse=True)
        lines.append(f"    {name:<{width}}  -> {', '.join(below) if below else '(nothing)'}")
    return "\n".join(lines) + "\n"


def includes(src, path, seen=None):
    """(folder, header) of each include of a file. In a test (seen given), a test support
    header gives its own includes in its place."""
    for match in INCLUDE.finditer(path.read_text(encoding="utf-8")):
        folder, header = match.group(1), match.group(0).split()[-1]
        support = src / header.strip('"')
        if seen is not None and folder == TEST_SUPPORT and support.is_file():
            if support not in seen:
                seen.add(support)
                yield from includes(src, support, seen)
        else:
            yield folder, header


def violations(src):
    used = set()
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        shown = path.relative_to(src.parent)
        own = path.relative_to(src).parts[0]
        if own == TEST_SUPPORT:
            continue  # checked through the tests that include it
        if own not in ALLOWED:
            found.append(f"{shown}: in a folder the layer map does not name ({own})")
            continue
        for folder, header in includes(src, path, set() if path.name.endswith("_test.cpp") else None):
            if folder == TEST_SUPPORT:
                found.append(f"{shown}: includes {header} (test support is for tests only)")
                continue
            if folder == own:
                continue
            if folder not in ALLOWED:
                found.append(f"{shown}: includes {header} (no folder named {folder})")
            elif folder not in ALLOWED[own]:
                found.append(f"{shown}: includes {header} ({own} may not include {folder})")
            else:
                used.add((own, folder))
    for own in ALLOWED:
        for folder in sorted(ALLOWED[own] - {f for o, f in used if o == own}):
            found.append(f"unused edge {own} -> {folder}: no file of {own} includes {folder}; "
                         "take it out of the map")
    return found


LAYOUT_LINE = re.compile(r"^    src/([a-z_]+)/ ", re.M)


def layout_faults(readme, text):
    """The README's layout lines ("    src/NAME/   what it holds") must name every folder of
    the map once, and no other folder but the tests' helpers."""
    described = LAYOUT_LINE.findall(text)
    found = [f"{readme}: the layout describes src/{name}/, which the layer map does not name"
             for name in described if name not in ALLOWED and name != TEST_SUPPORT]
    found += [f"{readme}: the layout does not describe src/{name}/" for name in ALLOWED if name not in described]
    return found


def main(argv):
    if argv[1:] == ["--map"]:
        sys.stdout.write(map_text())
        return 0
    if argv[1:] == ["--folders"]:
        sys.stdout.write(";".join(ordered_folders()))
        return 0
    args = argv[1:]
    readme = None
    if len(args) >= 2 and args[0] == "--readme":
        readme = pathlib.Path(args[1])
        args = args[2:]
    src = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent / "src")
    found = violations(src)
    if readme is not None:
        text = readme.read_text(encoding="utf-8")
        if map_text() not in text:
            found.append(f"{readme}: does not quote the layer map as it is; its block must read:\n{map_text()}")
        found += layout_faults(readme, text)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} fault(s) against the layer map of scripts/check_layers.py")
        return 1
    print("layers: every include follows the layer map")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
