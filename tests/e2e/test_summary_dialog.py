#!/usr/bin/env python3
"""In a graphical session, with standard output not a terminal, the summary is also shown in a
zenity dialog (warning icon when a file failed) and the run waits for it; standard output and
the exit code stay the same. Without a dialog tool nothing else changes. Runs under Xvfb and
keeps a screenshot as build/summary_dialog.png for people to look at.

Usage: test_summary_dialog.py BINARY     (exit 77, skipped, without Xvfb, zenity or import)
"""
import os
import shutil
import subprocess
import sys
import time

from e2e_support import Scratch, check, finish

SUMMARY = "성공: 1개\n실패: 1개\n\nmissing.srt: 파일을 열 수 없습니다.\n".encode()


def children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(p) for p in f.read().split()]
    except OSError:
        return []


def main(binary):
    missing = [tool for tool in ("Xvfb", "zenity", "import") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed (scripts/install-deps.sh xvfb zenity imagemagick)")
        sys.exit(77)
    problems = []
    display = f":{90 + os.getpid() % 100}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.5)
        with Scratch() as s:
            s.subtitles(["a.srt"])
            # Without a session bus GTK waits for the accessibility bus; a desktop has one.
            run = s.start(binary, ["a.srt", "missing.srt"], DISPLAY=display, NO_AT_BRIDGE="1")
            dialog = []
            for _ in range(100):  # the dialog process appears as the run's child
                dialog = children(run.pid)
                if dialog:
                    break
                time.sleep(0.1)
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
            for pid in dialog:
                os.kill(pid, 15)
            out, err = run.communicate(timeout=60)
            check((run.returncode, out) == (1, SUMMARY), f"with dialog: {run.returncode} {out!r}", problems)
            print(f"screenshot: {shot}")

        with Scratch() as s:  # no dialog tool on PATH: the same run, at once
            s.subtitles(["a.srt"])
            run = s.start(binary, ["a.srt", "missing.srt"], DISPLAY=display, PATH="/nonexistent")
            out, err = run.communicate(timeout=60)
            check((run.returncode, out) == (1, SUMMARY), f"without a tool: {run.returncode} {out!r}", problems)
    finally:
        xvfb.terminate()
        xvfb.wait()
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
