#!/usr/bin/env python3
"""A killed collector's queue is replayed: a --collect collector killed in its settle wait (as
closing its terminal does), after a sibling handed it a path, leaves its queue behind. A later,
unrelated --collect run converts only its own selection: nothing in the dead run's folder,
and only its own file in its summary.

Usage: test_killed_collector_queue_is_not_replayed.py BINARY
"""
import os
import signal
import sys
import time

from e2e_support import SRT, Scratch, check, finish


def listing(folder):
    return sorted(os.listdir(folder))


def main(binary):
    problems = []
    with Scratch() as s:
        old = os.path.join(s.work, "old")
        new = os.path.join(s.work, "new")
        for folder, names in ((old, ["old.srt", "sibling.srt"]), (new, ["new.srt"])):
            os.mkdir(folder)
            for name in names:
                with open(os.path.join(folder, name), "w", newline="") as f:
                    f.write(SRT)
        queue = os.path.join(s.own, "Brellix_queue_smi.txt")
        # Two videos make the collector hold its paths back until its wait ends, so that the
        # dead run converts nothing at all.
        for name in ("a.mkv", "b.mkv"):
            open(os.path.join(old, name), "wb").close()

        collector = s.start(binary, ["--collect", "--to=smi", "old/old.srt"])
        while collector.poll() is None and not os.path.exists(queue):
            time.sleep(0.001)
        code, out = s.run(binary, ["--collect", "--to=smi", "old/sibling.srt"])
        check((code, out) == (0, ""), f"sibling: {code} {out!r}", problems)
        check(collector.poll() is None, "the collector ended before it could be killed", problems)
        collector.send_signal(signal.SIGKILL)
        collector.communicate()
        check(os.path.exists(queue), "the dead collector left no queue", problems)
        before = listing(old)

        code, out = s.run(binary, ["--collect", "--to=smi", "new/new.srt"])
        check((code, out) == (0, "성공: 1개\n"), f"unrelated run: {code} {out!r}", problems)
        check(listing(old) == before, f"the dead run's folder changed: {before} -> {listing(old)}", problems)
        check(listing(new) == ["new.en.smi", "new.srt"], f"unrelated run wrote {listing(new)}", problems)
        check(not os.path.exists(queue), "the dead run's queue is still there", problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
