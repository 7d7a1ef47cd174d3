#!/usr/bin/env python3
"""Runs the built program on one fixture folder, the way a user would, and compares.

A case folder holds:
  cmd        the arguments, one line, split like a shell does (paths relative to the work folder)
  input/     files copied into a fresh work folder before the run (may be absent)
  expected/  the complete tree the work folder must hold afterwards, byte for byte
  stdout     (optional) what the program must print; absent means anything
  stderr     (optional) what the program must print on standard error; absent means anything
  exit       (optional) the exit code, default 0
  env        (optional) KEY=VALUE lines added to the environment
  linux-only / windows-only  (optional) the case is run on that system only (its text says
             why); elsewhere it is reported as skipped (exit code 77)
The program runs inside the work folder with a private TMPDIR, so that concurrent cases
never elect one collector between them.
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile


def tree(root):
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            full = os.path.join(folder, name)
            with open(full, "rb") as f:
                files[os.path.relpath(full, root)] = f.read()
    return files


def compare_trees(got, want):
    """The differences between two trees made by tree(), one line each."""
    problems = []
    for name in sorted(set(got) | set(want)):
        if name not in got:
            problems.append(f"missing file {name}")
        elif name not in want:
            problems.append(f"unexpected file {name}")
        elif got[name] != want[name]:
            problems.append(f"file {name} differs:\n--- got\n{got[name]!r}\n--- expected\n{want[name]!r}")
    return problems


def main():
    binary, case = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    windows_only = os.path.join(case, "windows-only")
    if os.path.exists(windows_only):
        with open(windows_only, encoding="utf-8") as f:
            print(f"skipped: {f.read().strip()}")
        sys.exit(77)
    with open(os.path.join(case, "cmd"), encoding="utf-8") as f:
        args = shlex.split(f.read().strip())
    with tempfile.TemporaryDirectory(prefix="tavrinel-e2e-") as scratch:
        work = os.path.join(scratch, "work")
        tmp = os.path.join(scratch, "tmp")
        os.mkdir(tmp)
        if os.path.isdir(os.path.join(case, "input")):
            shutil.copytree(os.path.join(case, "input"), work)
        else:
            os.mkdir(work)
        env = dict(os.environ, TMPDIR=tmp)
        env.pop("TAVRINEL_THREADS", None)
        env.pop("DISPLAY", None)  # a run whose output is a pipe would also show a dialog
        env.pop("WAYLAND_DISPLAY", None)
        env_file = os.path.join(case, "env")
        if os.path.exists(env_file):
            with open(env_file, encoding="utf-8") as f:
                for line in f.read().splitlines():
                    if "=" in line:
                        key, value = line.split("=", 1)
                        env[key] = value
        run = subprocess.run([binary] + args, cwd=work, env=env, capture_output=True, timeout=120)
        problems = []
        want_exit = 0
        if os.path.exists(os.path.join(case, "exit")):
            with open(os.path.join(case, "exit")) as f:
                want_exit = int(f.read().strip())
        if run.returncode != want_exit:
            problems.append(f"exit code {run.returncode}, expected {want_exit}")
        for stream, got in (("stdout", run.stdout), ("stderr", run.stderr)):
            want_file = os.path.join(case, stream)
            if os.path.exists(want_file):
                with open(want_file, "rb") as f:
                    want = f.read()
                if got != want:
                    problems.append(f"{stream} differs:\n--- got\n{got.decode('utf-8', 'replace')}"
                                    f"--- expected\n{want.decode('utf-8', 'replace')}")
        problems += compare_trees(tree(work), tree(os.path.join(case, "expected")))
        if run.stderr:
            sys.stderr.write(run.stderr.decode("utf-8", "replace"))
        if problems:
            print(f"FAIL {os.path.basename(case)}")
            for p in problems:
                print("  " + p)
            sys.exit(1)
        print(f"ok {os.path.basename(case)}")


if __name__ == "__main__":
    main()
