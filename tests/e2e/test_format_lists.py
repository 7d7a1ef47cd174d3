#!/usr/bin/env python3
"""Every list of subtitle extensions outside the program names exactly the extensions the
program reads: the Nemo actions, Thunar's patterns and the Windows menu's install and
uninstall loops. The program's own list (its message for an argument it skips) comes from its
table of formats, so a format added there and forgotten here fails this test.

Usage: test_format_lists.py BINARY
"""
import os
import re
import subprocess
import sys
import tempfile

from e2e_support import check, finish

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGING = os.path.join(HERE, "..", "..", "packaging")


def program_extensions(binary):
    """The extensions the program reads, from what it says of a file it skips."""
    with tempfile.TemporaryDirectory() as tmp:
        run = subprocess.run([binary, "--silent", "notes.txt"], cwd=tmp, capture_output=True, text=True,
                             env={**os.environ, "TMPDIR": tmp})
    found = re.search(r"not a subtitle file \(([^)]*)\)", run.stderr)
    if not found:
        sys.exit(f"no list of extensions in: {run.stderr!r}")
    return set(re.findall(r"\.(\w+)", found.group(1)))


def read(*parts):
    with open(os.path.join(PACKAGING, *parts), encoding="utf-8") as f:
        return f.read()


def main():
    expected = program_extensions(sys.argv[1])
    lists = {
        # "dir": the actions also show for folders.
        "Nemo Extensions=": set(re.search(r"^Extensions=(.*);dir;$", read("linux", "make_actions.sh"), re.M)
                                .group(1).split(";")),
        "Thunar patterns": {p[2:].lower() for p in re.search(r'^PATTERNS = "(.*)"$', read("linux", "thunar_actions.py"),
                                                             re.M).group(1).split(";")},
    }
    for script in ("install.cmd", "uninstall.cmd"):
        loop = re.search(r"for %%X in \(([^)]*)\) do", read("windows", script)).group(1)
        lists[f"Windows {script}"] = {ext.lstrip(".") for ext in loop.split()}
    problems = []
    check(expected == {"smi", "sami", "srt", "ass", "ssa", "vtt"}, f"program reads {sorted(expected)}", problems)
    for name, found in lists.items():
        check(found == expected, f"{name}: {sorted(found)}, the program reads {sorted(expected)}", problems)
    finish(problems)


if __name__ == "__main__":
    main()
