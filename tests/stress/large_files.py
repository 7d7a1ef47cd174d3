#!/usr/bin/env python3
"""Stress: one 200 MB SubRip file and one 200 MB SAMI file, converted to every target.

Prints the wall time and the peak resident memory of each run (GNU time) as a multiple of
the file size. Every run must succeed.
  tests/stress/large_files.py BUILD/tavrinel [MEGABYTES=200]
"""
import os
import subprocess
import sys
import tempfile
import time


def make_srt(path, size):
    with open(path, "w", encoding="utf-8") as f:
        i, written = 0, 0
        while written < size:
            i += 1
            t = i * 1000
            block = (f"{i}\n{t // 3600000:02d}:{t // 60000 % 60:02d}:{t // 1000 % 60:02d},000 --> "
                     f"{t // 3600000:02d}:{t // 60000 % 60:02d}:{t // 1000 % 60:02d},800\n"
                     f"안녕하세요, 이것은 {i}번째 자막입니다.\n<i>Second line</i> of cue {i}\n\n")
            f.write(block)
            written += len(block.encode())


def make_smi(path, size):
    with open(path, "w", encoding="utf-8") as f:
        f.write("<SAMI><HEAD><STYLE><!-- .KRCC {Name:Korean;} .ENCC {Name:English;} --></STYLE></HEAD><BODY>\n")
        i, written = 0, 0
        while written < size:
            i += 1
            block = (f"<SYNC Start={i * 1000}><P Class=KRCC><font color=\"#ffff00\">안녕하세요</font> {i}번째<br>자막\n"
                     f"<SYNC Start={i * 1000}><P Class=ENCC><b>Hello</b> number {i}\n"
                     f"<SYNC Start={i * 1000 + 800}><P Class=KRCC>&nbsp;\n")
            f.write(block)
            written += len(block.encode())
        f.write("</BODY></SAMI>\n")


def main():
    binary = os.path.abspath(sys.argv[1])
    megabytes = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    with tempfile.TemporaryDirectory() as work:
        tmp = os.path.join(work, "tmp")
        os.mkdir(tmp)
        inputs = {"big.srt": make_srt, "big.smi": make_smi}
        for name, make in inputs.items():
            path = os.path.join(work, name)
            make(path, megabytes * 1000 * 1000)
            size = os.path.getsize(path)
            for target in ("srt", "smi", "ass"):
                start = time.time()
                run = subprocess.run(["/usr/bin/time", "-f", "%M", binary, f"/to:{target}", name], cwd=work,
                                     env=dict(os.environ, TMPDIR=tmp), capture_output=True, timeout=3600)
                took = time.time() - start
                peak_kib = int(run.stderr.decode().strip().splitlines()[-1])
                print(f"{name} ({size / 1e6:.0f} MB) -> {target}: exit {run.returncode}, {took:.1f} s, "
                      f"peak {peak_kib / 1024:.0f} MiB = {peak_kib * 1024 / size:.1f}x the file, "
                      f"{run.stdout.decode().strip()!r}", flush=True)
                for f in os.listdir(work):
                    if f not in inputs and f != "tmp":
                        os.remove(os.path.join(work, f))


if __name__ == "__main__":
    main()
