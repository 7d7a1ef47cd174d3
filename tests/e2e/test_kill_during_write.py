#!/usr/bin/env python3
"""A run killed while it converts a large file never leaves a cut output under the output's
name: whatever stands there is the whole output, byte for byte. Hidden temporary files of a
killed run remain until the next run that saves into the folder removes them (killed runs
leave temporary files that nothing removes).

The timed kills may all land before the temporary file is made or after it is moved into
place on a fast machine, so the temporary file the next run must remove comes from a run
that strace kills as it moves its whole output into place."""
import os
import shutil
import subprocess
import sys
import time

from e2e_support import Scratch, check, finish


def srt(cues):
    return "".join(f"{i + 1}\r\n{i // 3600:02d}:{i // 60 % 60:02d}:{i % 60:02d},000 --> "
                   f"{i // 3600:02d}:{i // 60 % 60:02d}:{i % 60:02d},500\r\nA line of the film, number {i}.\r\n\r\n"
                   for i in range(cues))


def main():
    binary = os.path.abspath(sys.argv[1])
    problems = []
    with Scratch() as s:
        with open(os.path.join(s.work, "film.srt"), "w", newline="") as f:
            f.write(srt(200_000))
        started = time.monotonic()
        code, _ = s.run(binary, ["--to=smi", "film.srt"])
        took = time.monotonic() - started
        check(code == 0, f"reference run: exit {code}", problems)
        with open(os.path.join(s.work, "film.en.smi"), "rb") as f:
            whole = f.read()
        os.remove(os.path.join(s.work, "film.en.smi"))

        # Each run is killed while its temporary file grows: once the file appears, after a
        # delay that moves across the write from step to step.
        kills = 0
        for step in range(8):
            earlier = set(os.listdir(s.work))
            p = s.start(binary, ["--to=smi", "film.srt"])
            while p.poll() is None and not any(n.endswith(".tmp") and n not in earlier for n in os.listdir(s.work)):
                time.sleep(0.002)
            time.sleep(0.001 * step)
            if p.poll() is None:
                p.kill()
                kills += 1
            p.communicate()
            for name in os.listdir(s.work):
                path = os.path.join(s.work, name)
                if name.endswith(".smi"):
                    with open(path, "rb") as f:
                        check(f.read() == whole, f"step {step}: {name} is not the whole output", problems)
                elif name != "film.srt":
                    check(name.startswith(".tavrinel-") and name.endswith(".tmp"),
                          f"step {step}: unexpected {name}", problems)
                if name.endswith(".smi"):
                    os.remove(path)
        if shutil.which("strace"):
            subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-e", "inject=renameat2,link:signal=SIGKILL",
                            binary, "--to=smi", "film.srt"], cwd=s.work, env=s.traced_env(), capture_output=True,
                           timeout=120)
            check(not any(n.endswith(".smi") for n in os.listdir(s.work)), "the run killed at its move left an output",
                  problems)
        left = [n for n in os.listdir(s.work) if n.endswith(".tmp")]
        check(left or not shutil.which("strace"), "the killed runs left no temporary file to remove", problems)
        code, _ = s.run(binary, ["--to=smi", "film.srt"])
        check(code == 0 and sorted(os.listdir(s.work)) == ["film.en.smi", "film.srt"],
              f"the next run left {sorted(os.listdir(s.work))}", problems)
        print(f"reference run {took:.2f} s, {kills} runs killed, {len(left)} temporary files removed")
        check(kills >= 4, f"only {kills} runs were killed before they ended", problems)
    finish(problems)


if __name__ == "__main__":
    main()
