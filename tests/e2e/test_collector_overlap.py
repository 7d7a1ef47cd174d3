#!/usr/bin/env python3
"""The collector converts while it waits for the queue to settle. Siblings started during its
wait, and a series folder whose video match waits for the whole selection, still give every
file once: one output each, never a second name, one summary, exit 0.

Usage: test_collector_overlap.py BINARY
"""
import os
import sys
import time

from e2e_support import Scratch, check, finish


def main(binary):
    problems = []
    with Scratch() as s:
        names = s.subtitles([f"ep{i:02d}.srt" for i in range(1, 7)])
        first = s.start(binary, ["--collect", "--to=smi", names[0]])
        time.sleep(0.1)  # within the collector's wait on most machines; either way one run
        later = [s.start(binary, ["--collect", "--to=smi", name]) for name in names[1:]]
        results = [(p.returncode, out.decode("utf-8"), err)
                   for p in [first] + later for out, err in [p.communicate(timeout=120)]]
        printing = [out for _, out, _ in results if out]
        check(printing == ["성공: 6개\n"], f"summaries printed: {printing}", problems)
        check(all(code == 0 for code, _, _ in results), "an exit code is not 0", problems)
        check(s.outputs() == sorted(n[:-4] + ".en.smi" for n in names), f"outputs {s.outputs()}", problems)
    with Scratch() as s:
        # Two videos: the match of these may read the series numbering, which only the whole
        # selection decides; they are converted after the wait, under the video's name.
        names = s.subtitles(["Show 01.srt", "Show 02.srt"])
        for video in ("Show.S01E01.mkv", "Show.S01E02.mkv"):
            open(os.path.join(s.work, video), "wb").close()
        procs = [s.start(binary, ["--collect", "--to=smi", name]) for name in names]
        results = [(p.returncode, out.decode("utf-8")) for p in procs for out, _ in [p.communicate(timeout=120)]]
        check([out for _, out in results if out] == ["성공: 2개\n"], f"results {results}", problems)
        check(len(s.outputs()) == 2, f"outputs {s.outputs()}", problems)
        plain = Scratch()
        with plain:
            plain.subtitles(names)
            for video in ("Show.S01E01.mkv", "Show.S01E02.mkv"):
                open(os.path.join(plain.work, video), "wb").close()
            plain.run(binary, ["--to=smi"] + names)
            check(plain.outputs() == s.outputs(), f"{plain.outputs()} against {s.outputs()}", problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
