#!/usr/bin/env python3
"""Runs one whole-program fixture folder of tests/e2e/cases against tavrinel.exe under Wine.

The folder format is that of tests/e2e/run_case.py. Differences on Windows: the summary goes
to a message box, not to standard output, so "stdout" is not compared; the run gets "/silent"
in front of its arguments (a case without arguments runs bare: it shows the usage box, which
returns at once without a display). The files left in the work folder and the exit code are
compared exactly as on Linux. A case with a file "linux-only" (its text says why) tests the
Linux command line and is reported as skipped.
usage: run_case_wine.py TAVRINEL_EXE CASE_FOLDER
"""
import os
import shlex
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import wine_env  # noqa: E402
from run_case import compare_trees, tree  # noqa: E402


def main():
    exe, case = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    linux_only = os.path.join(case, "linux-only")
    if os.path.exists(linux_only):
        with open(linux_only, encoding="utf-8") as f:
            print(f"skipped: {f.read().strip()}")
        sys.exit(wine_env.SKIPPED)
    with open(os.path.join(case, "cmd"), encoding="utf-8") as f:
        args = shlex.split(f.read().strip())
    if args:
        args = ["/silent"] + args
    extra = {}
    env_file = os.path.join(case, "env")
    if os.path.exists(env_file):
        with open(env_file, encoding="utf-8") as f:
            for line in f.read().splitlines():
                if "=" in line:
                    key, value = line.split("=", 1)
                    extra[key] = value
    with tempfile.TemporaryDirectory(prefix="tavrinel-wine-e2e-") as scratch:
        work = os.path.join(scratch, "work")
        if os.path.isdir(os.path.join(case, "input")):
            shutil.copytree(os.path.join(case, "input"), work)
        else:
            os.mkdir(work)
        wine_env.clean_temp()
        run = wine_env.run(exe, args, cwd=work, extra_env=extra)
        problems = []
        want_exit = 0
        if os.path.exists(os.path.join(case, "exit")):
            with open(os.path.join(case, "exit")) as f:
                want_exit = int(f.read().strip())
        if run.returncode != want_exit:
            problems.append(f"exit code {run.returncode}, expected {want_exit}")
        if run.stdout:
            problems.append(f"a GUI program printed: {run.stdout!r}")
        got, want = tree(work), tree(os.path.join(case, "expected"))
        problems += compare_trees(got, want)
        if wine_env.queue_left():
            problems.append("the queue file was left behind")
        if run.stderr:
            sys.stderr.write(run.stderr.decode("utf-8", "replace"))
        if problems:
            print(f"FAIL {os.path.basename(case)} (wine)")
            for p in problems:
                print("  " + p)
            sys.exit(1)
        print(f"ok {os.path.basename(case)} (wine)")


if __name__ == "__main__":
    main()
