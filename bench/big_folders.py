#!/usr/bin/env python3
"""Big folders: how the time of one run grows with the number of files in one folder. Not run
by ctest.

  bench/big_folders.py [BINARY] [N]     (defaults: build/tavrinel, 6000)

Two shapes, each run at N/2 and at N files, and the ratio of the two times printed (near 2 is
linear, near 4 quadratic; the goal is under 2.5):
  one video    N subtitles beside one video: every output is named after it, so each takes
               the next free number of the same name;
  unrelated    N subtitles beside N videos that share no word with them: every subtitle is
               matched against every video.
ROUNDS: timed runs per size, the best one counts (default 3)."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SRT = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello there.\r\n"
LETTERS = "abcdefghijklmnopqrstuvwxyz"


def word(i):
    """A distinct lower-case word for each number (no digits, so no years or episodes)."""
    out = ""
    i += 26 * 26
    while i:
        out += LETTERS[i % 26]
        i //= 26
    return out


def make(folder, shape, n):
    os.makedirs(folder)
    subtitles = [f"sub {word(i)} {word(i)}x.srt" for i in range(n)]
    for name in subtitles:
        with open(os.path.join(folder, name), "w", newline="") as f:
            f.write(SRT)
    videos = ["Feature.mkv"] if shape == "one video" else [f"vid {word(i)}q {word(i)}z.mkv" for i in range(n)]
    for name in videos:
        open(os.path.join(folder, name), "wb").close()
    return subtitles


def timed(binary, scratch, shape, n, rounds):
    best = None
    for _ in range(rounds):
        folder = os.path.join(scratch, "work")
        shutil.rmtree(folder, ignore_errors=True)
        subtitles = make(folder, shape, n)
        env = dict(os.environ, TMPDIR=scratch)
        started = time.monotonic()
        p = subprocess.run([binary, "--silent", "--to=smi", "--"] + subtitles, cwd=folder, env=env,
                           capture_output=True)
        took = time.monotonic() - started
        if p.returncode != 0:
            raise SystemExit(f"{shape} {n}: exit {p.returncode} {p.stderr[-300:]!r}")
        made = sum(1 for name in os.listdir(folder) if name.endswith(".smi"))
        if made != n:
            raise SystemExit(f"{shape} {n}: {made} outputs")
        best = took if best is None else min(best, took)
    return best


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "build", "tavrinel"))
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 6000
    rounds = int(os.environ.get("ROUNDS", "3"))
    with tempfile.TemporaryDirectory(prefix="tavrinel-bench-") as scratch:
        for shape in ("one video", "unrelated"):
            half = timed(binary, scratch, shape, n // 2, rounds)
            whole = timed(binary, scratch, shape, n, rounds)
            print(f"{shape:10}  {n // 2:6} files {half:7.2f} s   {n:6} files {whole:7.2f} s   ratio {whole / half:.2f}")


if __name__ == "__main__":
    main()
