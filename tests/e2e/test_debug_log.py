#!/usr/bin/env python3
"""The debug log: written only when TAVRINEL_DEBUG or BRELLIX_DEBUG is set, UTF-16LE without
a mark, one "[YYYY-MM-DD hh:mm:ss] " stamped line per event, each ending in CR LF.

Usage: test_debug_log.py BINARY
"""
import os
import sys

from e2e_support import Scratch, check, finish, log_lines


def log_of(s):
    return os.path.join(s.own, "Tavrinel_debug.log")


def main(binary):
    problems = []

    with Scratch() as s:  # a whole run of two inputs
        s.subtitles(["a.srt", "b.srt"])
        code, out = s.run(binary, ["/to:smi", "a.srt", "b.srt"], TAVRINEL_DEBUG="1")
        check((code, out) == (0, "성공: 2개\n"), f"run {code} {out!r}", problems)
        with open(log_of(s), "rb") as f:
            check(f.read(2) == b"[\x00", "the log does not start with '[' in UTF-16LE", problems)
        lines = log_lines(log_of(s))
        check(lines == ["launch argc=4", "arg=/to:smi", "arg=a.srt", "arg=b.srt", "inputFiles=2",
                        "result success=2 fail=0"], f"lines {lines}", problems)
        # The file grows across runs.
        s.run(binary, ["/silent"], TAVRINEL_DEBUG="1")
        check(log_lines(log_of(s))[6:] == ["launch argc=2", "arg=/silent", "inputFiles=0"],
              "a second run did not append its lines", problems)

    with Scratch() as s:  # switched off
        s.subtitles(["a.srt"])
        for extra in ({}, {"TAVRINEL_DEBUG": "", "BRELLIX_DEBUG": ""}):
            s.run(binary, ["a.srt"], **extra)
            check(not os.path.exists(log_of(s)), f"a log was written with {extra}", problems)

    for extra in ({"TAVRINEL_DEBUG": "0"}, {"TAVRINEL_DEBUG": "", "BRELLIX_DEBUG": "1"}):
        with Scratch() as s:
            code, out = s.run(binary, [], **extra)  # a usage error: no files
            check(code == 2 and out == "", f"usage {code} {out!r}", problems)
            check(os.path.exists(log_of(s)) and log_lines(log_of(s)) == ["launch argc=1", "inputFiles=0"],
                  f"usage log with {extra}", problems)

    with Scratch() as s:  # a line break inside an argument stays inside its log line
        code, out = s.run(binary, ["/to:smi", "x\ny.srt"], TAVRINEL_DEBUG="1")
        # The summary shows the line break escaped, as the log does.
        check(code == 1 and "x\\ny.srt: 파일을 열 수 없습니다." in out, f"run {code} {out!r}", problems)
        lines = log_lines(log_of(s))
        check(lines[2] == "arg=x\\ny.srt", f"lines {lines}", problems)
        # One line for the failed file, with the system's reason.
        check(lines[4:] == ["result success=0 fail=1",
                            "failed x\\ny.srt: 파일을 열 수 없습니다. (No such file or directory)"],
              f"lines {lines}", problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
