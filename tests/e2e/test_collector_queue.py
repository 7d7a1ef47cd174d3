#!/usr/bin/env python3
"""A queue file left from an earlier run, full of dirt (CR before LF, blanks, empty lines,
paths without a subtitle extension, garbage, a last line without line feed): the next collector reads
its subtitle paths with its own, converts them in one run and deletes the queue.

Usage: test_collector_queue.py BINARY
"""
import os
import sys

from e2e_support import Scratch, check, finish, log_lines


def main(binary):
    problems = []
    with Scratch() as s:
        s.subtitles(["old1.srt", "old 2.srt", "new.srt", "twice.srt"])
        with open(os.path.join(s.work, "notes.txt"), "w") as f:
            f.write("not a subtitle\n")
        w = s.work
        text = (f"{w}/old1.srt\r\n"
                f"   \t{w}/old 2.srt \u3000\r\n"
                "\n\r\n   \n"
                f"{w}/notes.txt\n"
                "\udc00\ud800 garbage \uffff\n"
                f"{w}/twice.srt\n{w}/twice.srt\n"
                f"{w}/missing.srt")  # the last line has no line feed
        os.mkdir(s.own, 0o700)
        queue = os.path.join(s.own, "Brellix_queue_smi.txt")
        with open(queue, "wb") as f:
            f.write(text.encode("utf-16-le", "surrogatepass"))
        code, out = s.run(binary, ["--collect", "/to:smi", "new.srt"], TAVRINEL_DEBUG="1")
        check(code == 1, f"exit code {code}", problems)
        check(out == "성공: 5개\n실패: 1개\n\nmissing.srt: 파일을 열 수 없습니다.\n", f"summary {out!r}", problems)
        check(s.outputs() == ["new.en.smi", "old 2.en.smi", "old1.en.smi", "twice.en (1).smi", "twice.en.smi"],
              f"outputs {s.outputs()}", problems)
        check(not os.path.exists(queue), "the queue file was not deleted", problems)
        lines = log_lines(os.path.join(s.own, "Tavrinel_debug.log"))
        check("inputFiles=6" in lines, f"log {lines}", problems)

        # The next run starts from an empty queue: only its own path.
        code, out = s.run(binary, ["--collect", "/to:smi", "new.srt"])
        check((code, out) == (0, "성공: 1개\n"), f"second run {code} {out!r}", problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
