#!/usr/bin/env python3
"""The layer check rejects the fixture tree tests/layers/bad/src, naming each fault, a README
whose quoted map differs from the map, and a README layout that misses or invents a folder."""
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
CHECK = HERE.parent.parent / "scripts" / "check_layers.py"

EXPECTED = {
    'src/readers/upward.h: includes "app/run.h" (readers may not include app)',
    "src/stray/lost.cpp: in a folder the layer map does not name (stray)",
    'src/text/unknown.cpp: includes "nowhere/thing.h" (no folder named nowhere)',
    'src/video/sideways.cpp: includes "readers/cue.h" (video may not include readers)',
    'src/readers/through_support_test.cpp: includes "markup/style_state.h" (readers may not include markup)',
    'src/cleanup/uses_test_support.cpp: includes "test_support/markup_helpers.h" (test support is for tests only)',
    "unused edge app -> writers: no file of app includes writers; take it out of the map",
}


def run(*args):
    return subprocess.run([sys.executable, str(CHECK), *args], capture_output=True, text=True)


def main():
    failures = []
    bad = run(str(HERE / "bad" / "src"))
    faults = {line for line in bad.stdout.splitlines() if not line.endswith("layer map of scripts/check_layers.py")}
    if bad.returncode != 1:
        failures.append(f"bad tree: exit code {bad.returncode}, expected 1\n{bad.stdout}{bad.stderr}")
    if faults != EXPECTED:
        failures.append(f"bad tree: missing {sorted(EXPECTED - faults)}, unexpected {sorted(faults - EXPECTED)}")

    # The tree itself is good; only the README's copy of the map is stale.
    project_src = CHECK.parent.parent / "src"
    with tempfile.TemporaryDirectory() as folder:
        readme = pathlib.Path(folder) / "README.md"
        readme.write_text(run("--map").stdout.replace("-> text, platform", "-> readers, text, platform"),
                          encoding="utf-8")
        stale = run("--readme", str(readme), str(project_src))
        if stale.returncode != 1 or "does not quote the layer map" not in stale.stdout:
            failures.append(f"stale README accepted: exit code {stale.returncode}\n{stale.stdout}")

        # A layout that forgets a folder of the map, or describes one the map lacks.
        layout = "".join(f"    src/{name}/   what it holds\n" for name in ("platform", "text", "gone"))
        readme.write_text(run("--map").stdout + layout, encoding="utf-8")
        lines = set(run("--readme", str(readme), str(project_src)).stdout.splitlines())
        for want in (f"{readme}: the layout does not describe src/readers/",
                     f"{readme}: the layout describes src/gone/, which the layer map does not name"):
            if want not in lines:
                failures.append(f"layout fault not reported: {want}")

    folders = run("--folders").stdout.split(";")
    if folders[0] != "platform" or folders[-1] != "app":
        failures.append(f"--folders gave {folders}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
