#!/usr/bin/env python3
"""A killed collector's queue is replayed: a --collect collector killed in its settle wait (as
closing its terminal does), after a sibling handed it a path, leaves its queue behind. A later,
unrelated --collect run converts only its own selection: nothing in the dead run's folder,
and only its own file in its summary. Here the sibling is killed as well (a sibling waits for
its paths to be taken, so the whole selection is dead).

Usage: test_killed_collector_queue_is_not_replayed.py BINARY
"""
import os
import sys

from e2e_support import SRT, Scratch, check, finish, kill_collector_after_sibling_queued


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
        code, _ = kill_collector_after_sibling_queued(s, binary, "old", problems, kill_sibling=True)
        check(code < 0, f"the sibling was not killed: {code}", problems)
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
