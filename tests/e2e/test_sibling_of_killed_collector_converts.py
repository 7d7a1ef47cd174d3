#!/usr/bin/env python3
"""Regression: a --collect sibling exited 0 as soon as it had queued its path, so when its
collector was killed before reading the queue (its terminal closed), the sibling's file was
never converted and nothing said so. The sibling now waits until its path is taken; when the
collector dies first it converts its own file (not the dead collector's) and says so.

Usage: test_sibling_of_killed_collector_converts.py BINARY
"""
import os
import sys

from e2e_support import SRT, Scratch, check, finish, kill_collector_after_sibling_queued


def main(binary):
    problems = []
    with Scratch() as s:
        folder = os.path.join(s.work, "film")
        os.mkdir(folder)
        for name in ("collector.srt", "sibling.srt"):
            with open(os.path.join(folder, name), "w", newline="") as f:
                f.write(SRT)
        code, out = kill_collector_after_sibling_queued(s, binary, "film", problems)
        check((code, out) == (0, "성공: 1개\n"), f"sibling: {code} {out!r}", problems)
        names = sorted(os.listdir(folder))
        check("sibling.en.smi" in names and "collector.en.smi" not in names, f"outputs {names}", problems)
        check(not os.path.exists(os.path.join(s.own, "Brellix_queue_smi.txt")), "the queue is still there", problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
