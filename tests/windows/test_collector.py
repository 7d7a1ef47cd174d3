#!/usr/bin/env python3
"""The collector election under Wine, where the named mutexes are real.

Three tavrinel.exe processes are started together, one subtitle each, as the shell does for
a selection of three files: one of them must convert all three (one "inputFiles=3" in the
debug log, one result line) and every process must exit with 0. Then one process with two
paths collects its own paths (inputFiles=2). The queue file must be gone afterwards.
usage: test_collector.py TAVRINEL_EXE SOURCE_DIR BUILD_DIR
"""
import glob
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_env  # noqa: E402

SRT = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello there, {}\r\n"


def write_inputs(work, names):
    for name in names:
        with open(os.path.join(work, name), "w", encoding="utf-8", newline="") as f:
            f.write(SRT.format(name))


def check_outputs(work, names, problems):
    for name in names:
        stem = name[:-4]
        outputs = glob.glob(os.path.join(work, glob.escape(stem) + "*.smi"))
        if len(outputs) != 1:
            problems.append(f"{name}: {len(outputs)} outputs, expected 1")


def main():
    exe = os.path.abspath(sys.argv[1])
    problems = []
    debug = {"TAVRINEL_DEBUG": "1"}
    with tempfile.TemporaryDirectory(prefix="tavrinel-wine-collector-") as work:
        names = ["ep01.srt", "ep02.srt", "ep03.srt"]
        write_inputs(work, names)
        wine_env.clean_temp()
        processes = [wine_env.start(exe, ["/silent", "/to:smi", name], cwd=work, extra_env=debug) for name in names]
        codes = [p.wait(timeout=120) for p in processes]
        if codes != [0, 0, 0]:
            problems.append(f"exit codes {codes}, expected 0 each")
        log = wine_env.read_log()
        launches = [line for line in log if line.endswith("] launch argc=4")]
        counts = [line.split("] ", 1)[1] for line in log if "] inputFiles=" in line]
        results = [line.split("] ", 1)[1] for line in log if "] result " in line]
        # Wine does not make concurrent FILE_APPEND_DATA writes of several processes atomic
        # (Windows does), so a launch line can be lost here; the election is what this checks.
        if not launches:
            problems.append("no launch line in the log")
        if counts != ["inputFiles=3"] or results != ["result success=3 fail=0"]:
            problems.append(f"one collector expected; the log says {counts} {results}")
        check_outputs(work, names, problems)
        if wine_env.queue_left():
            problems.append("the queue file was left behind")

    with tempfile.TemporaryDirectory(prefix="tavrinel-wine-collector-") as work:
        names = ["a.srt", "b.srt"]
        write_inputs(work, names)
        wine_env.clean_temp()
        run = wine_env.run(exe, ["/silent", "/to:smi"] + names, cwd=work, extra_env=debug)
        if run.returncode != 0:
            problems.append(f"two paths: exit code {run.returncode}")
        counts = [line.split("] ", 1)[1] for line in wine_env.read_log() if "] inputFiles=" in line]
        if counts != ["inputFiles=2"]:
            problems.append(f"two paths: the log says {counts}")
        check_outputs(work, names, problems)
    wine_env.clean_temp()
    if problems:
        print("FAIL collector")
        for p in problems:
            print("  " + p)
        sys.exit(1)
    print("ok collector")


if __name__ == "__main__":
    main()
