#!/usr/bin/env python3
"""Stress: 1,000 subtitles converted in folders of 1k, 10k and 50k entries.

Each input once listed its folder again while matching its video, so the run grew with the
folder (1.2 s, 5.8 s, 21.6 s). The folder is now listed once per run; the times printed should
stay close together, and every input must convert once (20 of them beside their own video).
  tests/stress/big_folder.py BUILD/tavrinel [SIZES=1000,10000,50000]
"""
import os
import subprocess
import sys
import tempfile
import time

SRT = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello there.\r\n\r\n"


def one_folder(binary, entries):
    with tempfile.TemporaryDirectory() as root:
        work, tmp = os.path.join(root, "work"), os.path.join(root, "tmp")
        os.mkdir(work)
        os.mkdir(tmp)
        inputs = []
        for i in range(1000):
            name = f"Film {i:05d} {i * 7919 % 100000:05d}"
            with open(os.path.join(work, name + ".srt"), "w") as f:
                f.write(SRT)
            if i % 50 == 0:
                open(os.path.join(work, name + ".mkv"), "wb").close()
            inputs.append(name + ".srt")
        for i in range(entries - 1020):
            open(os.path.join(work, f"extra {i:06d}.nfo"), "wb").close()
        env = dict(os.environ, TMPDIR=tmp)
        started = time.monotonic()
        run = subprocess.run([binary, "--to=srt"] + inputs, cwd=work, env=env, capture_output=True, timeout=600)
        took = time.monotonic() - started
        out = run.stdout.decode()
        assert run.returncode == 0 and out == "성공: 1000개\n", out
        made = sorted(set(n for n in os.listdir(work) if n.endswith(".srt")) - set(inputs))
        assert len(made) == 1000 and made[0].startswith("Film 00000 00000"), made[:3]
        return took


def main():
    binary = os.path.abspath(sys.argv[1])
    sizes = [int(n) for n in (sys.argv[2] if len(sys.argv) > 2 else "1000,10000,50000").split(",")]
    for entries in sizes:
        print(f"{entries} entries: {one_folder(binary, max(entries, 1020)):.2f} s", flush=True)


if __name__ == "__main__":
    main()
