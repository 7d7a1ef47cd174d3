#!/usr/bin/env python3
"""The summary dialog is shown only when asked (--dialog): a run in a graphical session whose
output is a pipe, as a script's is, never opens one and never waits. Asked, in a graphical
session, the run shows a zenity dialog (warning icon when a file failed) and waits for it;
standard output and the exit code stay the same. The dialog's text is bounded (the counts,
the first failures, "… 외 N개"), names are shown literally (one backslash stays one) with
control characters escaped as on standard output, and the window fits a 800x600 screen even
with 162 failures and long Korean names. Without a dialog tool nothing else changes. Runs
under Xvfb and keeps a screenshot as build/summary_dialog.png for people to look at.

Usage: test_summary_dialog.py BINARY     (exit 77, skipped, without Xvfb, zenity, import or xwininfo)
"""
import os
import re
import shutil
import subprocess
import sys
import time

from e2e_support import Scratch, check, finish

SUMMARY = "성공: 1개\n실패: 1개\n\nmissing.srt: 파일을 열 수 없습니다.\n".encode()
SCREEN = (800, 600)
# Names that fail: one faking a summary line with a line break, one with a backslash, many.
# Long Korean names (wide characters) come first in the dialog.
HOSTILE = (["a\n성공: 999개.srt", "back\\slash.srt"] + [f"k-{'가나다라마바사아자차' * 9}{i:02d}.srt" for i in range(10)] +
           [f"missing-{i:03d}.srt" for i in range(150)])


def children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(p) for p in f.read().split()]
    except OSError:
        return []


def wait_for_dialog(run):
    for _ in range(100):  # the dialog process appears as the run's child
        dialog = children(run.pid)
        if dialog:
            return dialog
        time.sleep(0.1)
    return []


def text_argument(pid):
    with open(f"/proc/{pid}/cmdline", "rb") as f:
        args = f.read().split(b"\0")
    texts = [a for a in args if a.startswith(b"--text=")]
    return texts[0][len(b"--text="):].decode("utf-8") if texts else ""


def zenity_window(display):
    """(width, height) of the zenity window, once it is mapped."""
    for _ in range(30):
        tree = subprocess.run(["xwininfo", "-display", display, "-root", "-tree"], capture_output=True,
                              text=True).stdout
        sizes = [(int(w), int(h)) for w, h in re.findall(r'\("zenity" "[^"]*"\)\s+(\d+)x(\d+)', tree)]
        big = [s for s in sizes if s[0] > 50 and s[1] > 50]
        if big:
            return max(big)
        time.sleep(0.5)
    return None


def stop(pids):
    for pid in pids:
        try:
            os.kill(pid, 15)
        except ProcessLookupError:  # already gone: the check of its run tells
            pass


def main(binary):
    missing = [tool for tool in ("Xvfb", "zenity", "import", "xwininfo") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed (scripts/install-deps.sh)")
        sys.exit(77)
    problems = []
    display = f":{90 + os.getpid() % 100}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Without a session bus GTK waits for the accessibility bus; a desktop has one.
    session = dict(DISPLAY=display, NO_AT_BRIDGE="1")
    try:
        time.sleep(1.5)
        with Scratch() as s:  # not asked: no dialog, whatever the session
            s.subtitles(["a.srt"])
            run = s.start(binary, ["a.srt", "missing.srt"], **session)
            out, err = run.communicate(timeout=60)
            check((run.returncode, out) == (1, SUMMARY), f"without --dialog: {run.returncode} {out!r}", problems)
            check(not children(run.pid), "a dialog without --dialog", problems)

        with Scratch() as s:
            s.subtitles(["a.srt"])
            run = s.start(binary, ["--dialog", "a.srt", "missing.srt"], **session)
            dialog = wait_for_dialog(run)
            check(len(dialog) == 1, f"dialog processes {dialog}", problems)
            shot = os.path.join(os.path.dirname(binary), "summary_dialog.png")
            colours = ""
            for _ in range(30):  # until the dialog has been drawn
                time.sleep(1)
                subprocess.run(["import", "-display", display, "-window", "root", shot], check=False,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                colours = subprocess.run(["identify", "-format", "%k", shot], capture_output=True,
                                         text=True).stdout
                if colours.isdigit() and int(colours) > 8:
                    break
            check(run.poll() is None, "the run did not wait for its dialog", problems)
            check(colours.isdigit() and int(colours) > 8, f"screenshot looks empty ({colours!r} colours)", problems)
            stop(dialog)
            out, err = run.communicate(timeout=60)
            check((run.returncode, out) == (1, SUMMARY), f"with dialog: {run.returncode} {out!r}", problems)
            print(f"screenshot: {shot}")

        with Scratch() as s:  # many failures, hostile names
            s.subtitles(["a.srt"])
            run = s.start(binary, ["--dialog", "--", "a.srt"] + HOSTILE, **session)
            dialog = wait_for_dialog(run)
            text = text_argument(dialog[0]) if dialog else ""
            size = zenity_window(display)
            stop(dialog)
            out, err = run.communicate(timeout=60)
            lines = text.split("\n")
            check(lines[:4] == ["성공: 1개", "실패: 162개", "", "a\\n성공: 999개.srt: 파일을 열 수 없습니다."],
                  f"dialog text starts {lines[:4]}", problems)
            check("back\\slash.srt: 파일을 열 수 없습니다." in lines, f"backslash shown as {lines[4:5]}", problems)
            check(lines[-1] == "… 외 152개" and len(lines) == 14, f"dialog text ends {lines[-3:]} ({len(lines)})",
                  problems)
            check(size is not None and size[0] <= SCREEN[0] and size[1] <= SCREEN[1],
                  f"the dialog is {size}, the screen {SCREEN}", problems)
            printed = out.decode("utf-8").split("\n")
            check(printed[3] == lines[3] and printed[4] == lines[4] and len(printed) == 3 + len(HOSTILE) + 1,
                  f"standard output {printed[:5]} ({len(printed)} lines)", problems)

        with Scratch() as s:  # no dialog tool on PATH: the same run, at once
            s.subtitles(["a.srt"])
            run = s.start(binary, ["--dialog", "a.srt", "missing.srt"], PATH="/nonexistent", **session)
            out, err = run.communicate(timeout=60)
            check((run.returncode, out) == (1, SUMMARY), f"without a tool: {run.returncode} {out!r}", problems)
    finally:
        xvfb.terminate()
        xvfb.wait()
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
