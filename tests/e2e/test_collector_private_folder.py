#!/usr/bin/env python3
"""The program's temporary folder must be a real folder of the user's own, closed to others.
When it is a link, another user's folder or open to others, nothing is written into it:
every --collect process runs alone (its own summary, no election), says why on standard
error, and no debug log is written.

Usage: test_collector_private_folder.py BINARY
"""
import os
import sys

from e2e_support import Scratch, check, finish

UNUSABLE = (b"tavrinel: --collect: the temporary folder cannot be used safely (a link, another user's, or open "
            b"to others); converting these files alone\n")


def burst_alone(binary, s, label, problems, watched):
    names = s.subtitles(["a.srt", "b.srt", "c.srt"])
    procs = [s.start(binary, ["--collect", "/to:smi", n], TAVRINEL_DEBUG="1") for n in names]
    for p in procs:
        out, err = p.communicate(timeout=120)
        check((p.returncode, out, err) == (0, "성공: 1개\n".encode(), UNUSABLE),
              f"{label}: {p.returncode} {out!r} {err!r}", problems)
    check(s.outputs() == ["a.en.smi", "b.en.smi", "c.en.smi"], f"{label}: outputs {s.outputs()}", problems)
    check(os.listdir(watched) == [], f"{label}: files written into {os.listdir(watched)}", problems)


def main(binary):
    problems = []

    with Scratch() as s:  # a link to a folder that would otherwise do
        target = os.path.join(s.root, "elsewhere")
        os.mkdir(target, 0o700)
        os.symlink(target, s.own)
        burst_alone(binary, s, "link", problems, target)

    with Scratch() as s:  # open to the group
        os.mkdir(s.own)
        os.chmod(s.own, 0o750)
        burst_alone(binary, s, "group-readable", problems, s.own)

    if os.geteuid() == 0:
        with Scratch() as s:  # another user's folder (only root can make one here)
            os.mkdir(s.own, 0o700)
            os.chown(s.own, 54321, 54321)
            burst_alone(binary, s, "foreign owner", problems, s.own)
    else:
        print("note: not root, the foreign-owner case is skipped")

    with Scratch() as s:  # a file where the folder should be
        with open(s.own, "w") as f:
            f.write("x")
        names = s.subtitles(["a.srt"])
        code, out = s.run(binary, ["--collect", "/to:smi"] + names, TAVRINEL_DEBUG="1")
        check((code, out) == (0, "성공: 1개\n"), f"file in place: {code} {out!r}", problems)
        check(open(s.own).read() == "x", "file in place was changed", problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
