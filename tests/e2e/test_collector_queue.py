#!/usr/bin/env python3
"""A queue full of dirt (CR before LF, blanks, empty lines, paths without a subtitle extension,
garbage, a last line without line feed), appended while the collector waits: the collector
reads its subtitle paths with its own, converts them in one run and deletes the queue.

Usage: test_collector_queue.py BINARY
"""
import fcntl
import os
import sys
import time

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
        queue = os.path.join(s.own, "Brellix_queue_smi.txt")
        p = s.start(binary, ["--collect", "/to:smi", "new.srt"], TAVRINEL_DEBUG="1")
        # Once the collector has queued its own path, the dirt goes in as a sibling's lines
        # would: under the queue-writer lock.
        while p.poll() is None and not os.path.exists(queue):
            time.sleep(0.001)
        with open(os.path.join(s.own, "Brellix_queue_writer_smi.lock"), "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            with open(queue, "ab") as f:
                f.write(text.encode("utf-16-le", "surrogatepass"))
        out, err = p.communicate(timeout=120)
        code, out = p.returncode, out.decode("utf-8")
        check(all(line.startswith(b"tavrinel: ") for line in err.splitlines()), f"stderr {err!r}", problems)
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
