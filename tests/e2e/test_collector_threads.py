#!/usr/bin/env python3
"""Worker counts from the environment, good and bad: every value gives a full, correct run
(the bad ones fall back to the default count), never a crash.

Usage: test_collector_threads.py BINARY
"""
import os
import sys

from e2e_support import Scratch, check, finish

VALUES = [
    {"TAVRINEL_THREADS": "abc"},
    {"TAVRINEL_THREADS": "-3"},
    {"TAVRINEL_THREADS": "0"},
    {"TAVRINEL_THREADS": "99999999999999999999"},
    {"TAVRINEL_THREADS": "-99999999999999999999"},
    {"TAVRINEL_THREADS": "1"},
    {"TAVRINEL_THREADS": "3x"},
    {"TAVRINEL_THREADS": "abc", "BRELLIX_THREADS": "2"},
    {"TAVRINEL_THREADS": "", "BRELLIX_THREADS": "99999999999999999999"},
    {"BRELLIX_THREADS": " \t+7"},
]


def main(binary):
    problems = []
    for extra in VALUES:
        with Scratch() as s:
            names = s.subtitles([f"f{i}.srt" for i in range(9)])
            code, out = s.run(binary, ["--to=smi", "missing.srt"] + names, **extra)
            want = "성공: 9개\n실패: 1개\n\nmissing.srt: 파일을 열 수 없습니다.\n"
            check((code, out) == (1, want), f"{extra}: {code} {out!r}", problems)
            check(len(s.outputs()) == 9, f"{extra}: outputs {s.outputs()}", problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
