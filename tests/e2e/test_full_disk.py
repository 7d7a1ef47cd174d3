#!/usr/bin/env python3
"""A full disk leaves no truncated output under a player's name: the conversion fails, and the
folder holds exactly what it held before (no output, no temporary file). Needs a small tmpfs,
so it runs only as root; otherwise CTest reports it as skipped (exit 77)."""
import os
import subprocess
import sys
import tempfile

from e2e_support import Scratch, check, finish

SAVE_FAILED = "변환 파일 저장에 실패했습니다."


def srt(cues):
    return "".join(f"{i + 1}\r\n00:{i // 60 % 60:02d}:{i % 60:02d},000 --> 00:{i // 60 % 60:02d}:{i % 60:02d},500\r\n"
                   f"Line number {i} of a long film, said twice over.\r\n\r\n" for i in range(cues))


def main():
    binary = os.path.abspath(sys.argv[1])
    if os.geteuid() != 0:
        print("skipped: mounting a tmpfs needs root")
        raise SystemExit(77)
    problems = []
    with Scratch() as s, tempfile.TemporaryDirectory(prefix="tavrinel-disk-") as mount:
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", mount],
                          capture_output=True).returncode != 0:
            print("skipped: cannot mount a tmpfs here")
            raise SystemExit(77)
        try:
            with open(os.path.join(mount, "small.srt"), "w", newline="") as f:
                f.write(srt(3))
            with open(os.path.join(mount, "film.srt"), "w", newline="") as f:
                f.write(srt(7000))  # about 600 KB; its SAMI form does not fit beside it
            size = os.path.getsize(os.path.join(mount, "film.srt"))
            check(400_000 < size < 900_000, f"input size {size}", problems)

            p = s.start(binary, ["--to=smi", os.path.join(mount, "film.srt")])
            out, _ = p.communicate(timeout=120)
            out = out.decode("utf-8")
            check(p.returncode == 1 and f"film.srt: {SAVE_FAILED}" in out,
                  f"full disk: exit {p.returncode}, {out!r}", problems)
            check(sorted(os.listdir(mount)) == ["film.srt", "small.srt"],
                  f"full disk left {sorted(os.listdir(mount))}", problems)

            # Once there is room, the same folder saves as usual.
            code, out = s.run(binary, ["--to=smi", os.path.join(mount, "small.srt")])
            check(code == 0, f"small file: exit {code}, {out!r}", problems)
            check(sorted(os.listdir(mount)) == ["film.srt", "small.en.smi", "small.srt"],
                  f"small file: {sorted(os.listdir(mount))}", problems)
        finally:
            subprocess.run(["umount", mount], check=False)
    full_temporary_folder(binary, problems)
    finish(problems)


def full_temporary_folder(binary, problems):
    """A queue append cut short by a full temporary folder is taken back: every input is
    converted exactly once (no numbered second output), and no half line stays queued."""
    with Scratch() as s, tempfile.TemporaryDirectory(prefix="tavrinel-tmp-") as mount:
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", mount],
                          capture_output=True).returncode != 0:
            return
        try:
            # One page stays free: the lines of 40 long names (about 16 KB) do not fit.
            with open(os.path.join(mount, "filler"), "wb") as f:
                f.write(b"x" * (60 * 1024))
            inputs = s.subtitles([f"{'long name of an episode ' * 8}{i:02d}.srt" for i in range(40)])
            p = s.start(binary, ["--collect", "--to=smi"] + inputs, TMPDIR=mount)
            out, _ = p.communicate(timeout=120)
            out = out.decode("utf-8")
            check(p.returncode == 0 and out == "성공: 40개\n", f"full temporary folder: {out!r}", problems)
            made = s.outputs(".smi")
            check(len(made) == 40 and not any("(1)" in n for n in made),
                  f"full temporary folder: {len(made)} outputs, {[n for n in made if '(1)' in n][:3]}", problems)
            queue = [n for n in os.listdir(os.path.join(mount, "tavrinel-0")) if "queue" in n.lower()]
            for name in queue:
                size = os.path.getsize(os.path.join(mount, "tavrinel-0", name))
                check(size == 0, f"full temporary folder: {name} holds {size} bytes", problems)
        finally:
            subprocess.run(["umount", mount], check=False)


if __name__ == "__main__":
    main()
