#!/usr/bin/env python3
"""A crafted video is paid once per subtitle: 100 subtitles converted to ASS beside one crafted
16 MiB Matroska file (tiny elements up to the probe's bound) open the video once in the whole
run, not once per subtitle; every output still gets the default frame. The opens are counted
with strace (the test is skipped without it); the time is printed, not checked.

Usage: test_crafted_video_probed_once.py BINARY
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from e2e_support import SKIPPED, SRT, Scratch, check, finish


def crafted_mkv():
    ebml = bytes([0x1A, 0x45, 0xDF, 0xA3, 0x80])
    segment = bytes([0x18, 0x53, 0x80, 0x67, 0x01]) + b"\xff" * 7  # unknown size
    return ebml + segment + bytes([0xEC, 0x80]) * (8 << 20)  # Void elements, two bytes each


def main(binary):
    if not shutil.which("strace"):
        print("skipped: strace is not installed")
        raise SystemExit(SKIPPED)
    problems = []
    with Scratch() as s:
        with open(os.path.join(s.work, "crafted.mkv"), "wb") as f:
            f.write(crafted_mkv())
        names = [f"ep{i:03d}.srt" for i in range(1, 101)]
        for name in names:
            with open(os.path.join(s.work, name), "w", newline="") as f:
                f.write(SRT)
        with tempfile.NamedTemporaryFile(prefix="tavrinel-strace-") as log:
            started = time.monotonic()
            p = subprocess.run(["strace", "-f", "-qq", "--seccomp-bpf", "-e", "trace=open,openat", "-o", log.name, binary,
                                "--to=ass"] + names, cwd=s.work, env=s.traced_env(), capture_output=True, timeout=600)
            took = time.monotonic() - started
            opens = [line for line in open(log.name).read().splitlines() if "crafted.mkv" in line]
        out = p.stdout.decode("utf-8")
        check((p.returncode, out) == (0, "성공: 100개\n"), f"run: {p.returncode} {out!r}", problems)
        check(len(opens) == 1, f"the video was opened {len(opens)} times", problems)
        made = sorted(n for n in os.listdir(s.work) if n.endswith(".ass"))
        check(len(made) == 100 and made[0] == "crafted.en (1).ass", f"outputs {made[:3]}", problems)
        with open(os.path.join(s.work, made[-1]), encoding="utf-8-sig") as f:
            check("PlayResX: 1920\n" in f.read().replace("\r\n", "\n"), "no default frame", problems)
        print(f"100 subtitles beside a crafted video: {took:.1f} s under strace")
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
