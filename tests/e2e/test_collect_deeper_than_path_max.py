#!/usr/bin/env python3
"""--collect in a folder deeper than PATH_MAX: a collector started there with relative paths
converts them as a plain run does (the queue's absolute paths are longer than the system opens),
for its own path and for a sibling's handed over while it waits.

Usage: test_collect_deeper_than_path_max.py BINARY
"""
import os
import subprocess
import sys
import time

from e2e_support import SRT, Scratch, check, finish


def main(binary):
    problems = []
    with Scratch() as s:
        home = os.getcwd()
        os.chdir(s.work)
        try:
            while len(os.getcwd()) < 4200:  # PATH_MAX is 4096
                os.mkdir("d" * 200)
                os.chdir("d" * 200)
            for name in ("a.srt", "b.srt"):
                with open(name, "w", newline="") as f:
                    f.write(SRT)
            env = s.env()
            plain = subprocess.run([binary, "--to=smi", "a.srt"], env=env, capture_output=True)
            check(plain.returncode == 0, f"plain run: {plain.returncode} {plain.stderr!r}", problems)
            os.remove("a.en.smi")

            queue = os.path.join(s.own, "Brellix_queue_smi.txt")
            collector = subprocess.Popen([binary, "--collect", "--to=smi", "a.srt"], env=env,
                                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            while collector.poll() is None and not os.path.exists(queue):
                time.sleep(0.001)
            sibling = subprocess.run([binary, "--collect", "--to=smi", "b.srt"], env=env, capture_output=True)
            check((sibling.returncode, sibling.stdout) == (0, b""), f"sibling: {sibling}", problems)
            out, err = collector.communicate(timeout=120)
            check((collector.returncode, out.decode("utf-8")) == (0, "성공: 2개\n"),
                  f"collector: {collector.returncode} {out.decode('utf-8')!r} {err[-200:]!r}", problems)
            check(sorted(os.listdir(".")) == ["a.en.smi", "a.srt", "b.en.smi", "b.srt"],
                  f"outputs {sorted(os.listdir('.'))}", problems)
        finally:
            os.chdir(home)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
