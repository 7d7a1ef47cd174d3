#!/usr/bin/env python3
"""Twenty processes started at once, one subtitle path each, as a file manager starts them
for a selection: one collector converts all twenty and prints the one summary; the others
print nothing and exit 0. The debug log shows every process's launch and one run.

Usage: test_collector_burst.py BINARY   (tests/stress/ repeats run_round many times)
"""
import os
import sys

from e2e_support import Scratch, check, finish, log_lines


def run_round(binary, count=20):
    """Runs one burst in a fresh scratch folder; returns a list of problems (empty: passed)."""
    problems = []
    with Scratch() as s:
        names = s.subtitles([f"ep{i:02d}.srt" for i in range(1, count + 1)])
        procs = [s.start(binary, ["--collect", "/to:smi", name], TAVRINEL_DEBUG="1") for name in names]
        results = []
        for p in procs:
            out, err = p.communicate(timeout=120)
            results.append((p.returncode, out.decode("utf-8", "replace"), err))
        printing = [out for _, out, _ in results if out]
        check(printing == [f"성공: {count}개\n"], f"summaries printed: {printing}", problems)
        check(all(code == 0 for code, _, _ in results), "an exit code is not 0", problems)
        check(not any(err for _, _, err in results), "something went to stderr", problems)
        check(s.outputs() == sorted(n[:-4] + ".en.smi" for n in names), f"outputs {s.outputs()}", problems)
        check(not os.path.exists(os.path.join(s.own, "Brellix_queue_smi.txt")), "queue file left behind", problems)
        lines = log_lines(os.path.join(s.own, "Tavrinel_debug.log"))
        check([l for l in lines if l.startswith("inputFiles=")] == [f"inputFiles={count}"],
              "not exactly one run in the log", problems)
        check([l for l in lines if l.startswith("result ")] == [f"result success={count} fail=0"],
              "not exactly one result line in the log", problems)
        check(sum(l == "launch argc=4" for l in lines) == count, "not every launch is in the log", problems)
    return problems


if __name__ == "__main__":
    finish(run_round(os.path.abspath(sys.argv[1])))
