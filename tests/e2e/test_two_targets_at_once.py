#!/usr/bin/env python3
"""Two runs started at once with different targets stay apart: each converts its own files
to its own format and reports its own result, by default and with --collect (the election
and the queue are per target format).

Usage: test_two_targets_at_once.py BINARY
"""
import os
import sys

from e2e_support import Scratch, check, finish


def main(binary):
    problems = []
    for extra in ([], ["--collect"]):
        label = " ".join(extra) or "default"
        with Scratch() as s:
            s.subtitles(["a.srt", "b.srt"])
            first = s.start(binary, extra + ["/to:smi", "a.srt"])
            second = s.start(binary, extra + ["--to", "ass", "b.srt", "missing.srt"])
            out1, err1 = first.communicate(timeout=120)
            out2, err2 = second.communicate(timeout=120)
            check((first.returncode, out1, err1) == (0, "성공: 1개\n".encode(), b""),
                  f"{label}: first run {first.returncode} {out1!r} {err1!r}", problems)
            check((second.returncode, out2) == (1, "성공: 1개\n실패: 1개\n\nmissing.srt: 파일을 열 수 없습니다.\n".encode()),
                  f"{label}: second run {second.returncode} {out2!r}", problems)
            # A collector converts absolute paths (they came through the queue).
            check(err2.startswith(b"tavrinel: ") and
                  err2.endswith("missing.srt: 파일을 열 수 없습니다. (No such file or directory)\n".encode()),
                  f"{label}: second run's stderr {err2!r}", problems)
            check(s.outputs(".smi") == ["a.en.smi"] and s.outputs(".ass") == ["b.en.ass"],
                  f"{label}: outputs {sorted(os.listdir(s.work))}", problems)
            if extra:
                left = sorted(n for n in os.listdir(s.own) if n.endswith(".txt"))
                check(left == [], f"{label}: queues left behind {left}", problems)
            else:
                check(not os.path.exists(s.own) or not any(n.startswith("Brellix_queue") for n in os.listdir(s.own)),
                      f"{label}: a run without --collect used the queue", problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
