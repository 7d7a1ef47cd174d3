#!/usr/bin/env python3
"""Folders as inputs: a tree with nested, hidden and unreadable folders, a link loop and
files converted before; a second run writes nothing; a run on a terminal shows its progress
line and a redirected one does not; a stopped run leaves no partial output and says how many
files it did not start."""
import os
import pty
import re
import select
import signal
import subprocess
import sys
import time

from e2e_support import SRT, Scratch, check, finish

FILES = 400  # of a stopped run


def write(path, text=SRT):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def tree_state(root):
    """Every entry beneath root (links not followed) with its size and modification time."""
    state = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            state[os.path.relpath(path, root)] = (st.st_size, st.st_mtime_ns)
    return state


def summary_count(out, label):
    found = re.search(rf"^{label}: (\d+)개", out, re.M)
    return int(found.group(1)) if found else 0


def tree_runs(s, binary, problems):
    lib = os.path.join(s.work, "lib")
    write(os.path.join(lib, "a.srt"))
    write(os.path.join(lib, "Film One", "film.ko.srt"))
    open(os.path.join(lib, "Film One", "Film.One.2019.mkv"), "wb").close()
    write(os.path.join(lib, "deep", "deeper", "b.srt"))
    write(os.path.join(lib, "done.vtt"), "WEBVTT\n\n00:01.000 --> 00:02.000\nx\n")  # the target format
    write(os.path.join(lib, ".hidden", "c.srt"))
    write(os.path.join(lib, "notes.txt"), "not a subtitle")
    os.symlink(lib, os.path.join(lib, "deep", "loop"))
    os.symlink(os.path.join(lib, "a.srt"), os.path.join(lib, "linked.srt"))
    locked = os.geteuid() != 0  # root reads a folder whatever its mode
    if locked:
        write(os.path.join(lib, "locked", "d.srt"))
        os.chmod(os.path.join(lib, "locked"), 0)
    try:
        code, out = s.run(binary, ["--to=vtt", "lib"])
        wanted = {"a.en.vtt", "Film One/Film.One.2019.en.vtt", "deep/deeper/b.en.vtt"}
        written = {p for p in tree_state(lib) if p.endswith(".vtt") and p != "done.vtt"}
        check(written == wanted, f"first run wrote {sorted(written)}", problems)
        check(summary_count(out, "성공") == 3, f"first run summary: {out!r}", problems)
        check("이미 있음" not in out, f"first run summary: {out!r}", problems)
        if locked:
            check(code == 1, f"first run: exit {code}", problems)
            check("locked: 폴더를 열 수 없습니다." in out and summary_count(out, "실패") == 1,
                  f"first run does not report the locked folder: {out!r}", problems)
        else:
            check(code == 0, f"first run: exit {code}", problems)

        before = tree_state(lib)
        code2, out2 = s.run(binary, ["--to=vtt", "lib/"])
        check(code2 == code, f"second run: exit {code2}, first {code}", problems)
        check(tree_state(lib) == before, "the second run changed the tree", problems)
        check(summary_count(out2, "이미 있음") == 3 and "성공" not in out2,
              f"second run summary: {out2!r}", problems)

        # Selected files keep the never-overwrite naming.
        code3, _ = s.run(binary, ["--to=vtt", "lib/a.srt"])
        check(code3 == 0 and os.path.exists(os.path.join(lib, "a.en (1).vtt")),
              "a selected file was not written beside its earlier output", problems)
    finally:
        if locked:
            os.chmod(os.path.join(lib, "locked"), 0o700)


def film(cues):
    return "".join(f"{i + 1}\n{i // 3600:02d}:{i // 60 % 60:02d}:{i % 60:02d},000 --> "
                   f"{i // 3600:02d}:{i // 60 % 60:02d}:{i % 60:02d},500\nA line of the film, number {i}.\n\n"
                   for i in range(cues))


def progress_on_terminal(s, binary, problems):
    """A run long enough to show the progress line: a large file among small ones."""
    lib = os.path.join(s.work, "slow")
    cues = film(300_000)
    for i in range(20):
        write(os.path.join(lib, f"s{i:02d}.srt"))
    write(os.path.join(lib, "z_large.srt"), cues)

    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(s.work)
        # Standard output to a file: the summary alone; standard error stays the terminal.
        out = os.open(os.path.join(s.root, "pty-summary.txt"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
        os.dup2(out, 1)
        os.execve(binary, [binary, "--to=smi", "slow"], s.env())
    seen = b""
    while True:
        ready, _, _ = select.select([fd], [], [], 120)
        if not ready:
            break
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
    _, status = os.waitpid(pid, 0)
    check(os.WEXITSTATUS(status) == 0, f"terminal run: status {status}", problems)
    text = seen.decode("utf-8", "replace")
    check("변환 중 " in text and "/21" in text, f"no progress line on the terminal: {text[:300]!r}", problems)
    check(text.endswith("\r\x1b[K"), f"the progress line was not erased: {text[-80:]!r}", problems)
    with open(os.path.join(s.root, "pty-summary.txt"), encoding="utf-8") as f:
        check(f.read() == "성공: 21개\n", "terminal run summary", problems)

    # The same run redirected: nothing but the summary.
    for name in os.listdir(lib):
        if name.endswith(".smi"):
            os.remove(os.path.join(lib, name))
    p = s.start(binary, ["--to=smi", "slow"])
    out, err = p.communicate(timeout=120)
    check(p.returncode == 0 and err == b"", f"redirected run: exit {p.returncode}, stderr {err[:200]!r}", problems)


def stopped_run(s, binary, problems, sig, expected_code):
    # Files of a few thousand cues, one worker: the run lasts long after its first output.
    lib = os.path.join(s.work, f"many-{sig}")
    text = film(3000)
    for i in range(FILES):
        write(os.path.join(lib, f"f{i:04d}.srt"), text)
    p = s.start(binary, ["--to=vtt", os.path.basename(lib)], TAVRINEL_THREADS="1")
    while p.poll() is None and not any(n.endswith(".vtt") for n in os.listdir(lib)):
        time.sleep(0.001)
    p.send_signal(sig)
    out, err = p.communicate(timeout=120)
    out = out.decode("utf-8")
    check(p.returncode == expected_code, f"signal {sig}: exit {p.returncode}", problems)
    stopped = re.search(r"^취소됨: (\d+)개 시작하지 않음$", out, re.M)
    check(stopped is not None, f"signal {sig}: summary {out!r}", problems)
    done = summary_count(out, "성공")
    outputs = [n for n in os.listdir(lib) if n.endswith(".vtt")]
    check(len(outputs) == done, f"signal {sig}: {len(outputs)} outputs, {done} counted", problems)
    if stopped:
        check(done + int(stopped.group(1)) == FILES, f"signal {sig}: {out!r} does not add up", problems)
        check(int(stopped.group(1)) > 0, f"signal {sig}: the run ended before the signal", problems)
    leftovers = [n for n in os.listdir(lib) if not n.endswith((".srt", ".vtt"))]
    check(not leftovers, f"signal {sig}: left {leftovers[:5]}", problems)
    contents = set()
    for name in outputs:
        with open(os.path.join(lib, name), "rb") as f:
            contents.add(f.read())
    check(len(contents) == 1 and next(iter(contents)).startswith(b"WEBVTT"),
          f"signal {sig}: an output is cut or differs", problems)

    # The next run does the rest.
    code, out = s.run(binary, ["--to=vtt", os.path.basename(lib)])
    check(code == 0 and summary_count(out, "이미 있음") == done and summary_count(out, "성공") == FILES - done,
          f"signal {sig}: the run after: {out!r}", problems)


def main():
    binary = os.path.abspath(sys.argv[1])
    problems = []
    with Scratch() as s:
        tree_runs(s, binary, problems)
        progress_on_terminal(s, binary, problems)
        stopped_run(s, binary, problems, signal.SIGTERM, 143)
        stopped_run(s, binary, problems, signal.SIGINT, 130)
    finish(problems)


if __name__ == "__main__":
    main()
