#!/usr/bin/env python3
"""tavrinel.exe under Wine converts files in a folder whose path is far longer than MAX_PATH.

The input is given as an absolute path of over 300 characters (Hangul folder names), run
twice: the second output must get a numbered name beside the first, never replacing it. A
missing file in the same folder fails with exit code 1, and nothing else appears.
usage: test_deep_folder.py TAVRINEL_EXE SOURCE_DIR BUILD_DIR
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_env  # noqa: E402


def main():
    exe, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    case = os.path.join(source, "tests", "e2e", "cases", "srt_to_smi_last_option_wins")
    with open(os.path.join(case, "expected", "a.en.smi"), "rb") as f:
        expected = f.read()
    problems = []
    with tempfile.TemporaryDirectory(prefix="tavrinel-wine-deep-") as scratch:
        deep = scratch
        while len(wine_env.windows_path(deep)) < 300:
            deep = os.path.join(deep, "자막폴더" * 12)
        os.makedirs(deep)
        shutil.copy(os.path.join(case, "input", "a.srt"), deep)
        target = wine_env.windows_path(os.path.join(deep, "a.srt"))
        print(f"input path: {len(target)} characters")
        for round_ in (1, 2):
            wine_env.clean_temp()
            run = wine_env.run(exe, ["/silent", "/to:smi", target], cwd=scratch)
            if run.returncode != 0:
                problems.append(f"run {round_}: exit code {run.returncode}, expected 0")
        for name in ("a.en.smi", "a.en (1).smi"):
            path = os.path.join(deep, name)
            if not os.path.exists(path):
                problems.append(f"missing {name}")
            elif open(path, "rb").read() != expected:
                problems.append(f"{name} differs from the Linux program's output")
        wine_env.clean_temp()
        run = wine_env.run(exe, ["/silent", "/to:smi", wine_env.windows_path(os.path.join(deep, "missing.srt"))],
                           cwd=scratch)
        if run.returncode != 1:
            problems.append(f"missing input: exit code {run.returncode}, expected 1")
        left = sorted(os.listdir(deep))
        if left != ["a.en (1).smi", "a.en.smi", "a.srt"]:
            problems.append(f"folder holds {left}")
    if problems:
        print("FAIL deep folder")
        for p in problems:
            print("  " + p)
        sys.exit(1)
    print("ok deep folder")


if __name__ == "__main__":
    main()
