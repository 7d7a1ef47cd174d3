#!/usr/bin/env python3
"""The real message boxes under Xvfb, saved as screenshots for people to look at.

tavrinel.exe converts a.srt, fails on missing.srt and skips notes.txt, so its summary box
holds all three kinds of lines in Korean; the box must appear with the title
"Tavrinel 변환 결과", close with Enter, and the run must exit with 1. Then the usage box (no
arguments, title "Tavrinel") must appear and close, with exit code 0. A run with 150 failures
shows a box that fits the 1024x768 screen (once 39 failures already did not). The screenshots go to
BUILD_DIR/screenshots/. Where Xvfb, xdotool or ImageMagick is missing it exits with 77, which CTest
reports as skipped.
usage: test_summary_box.py TAVRINEL_EXE SOURCE_DIR BUILD_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_env  # noqa: E402

SRT = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello there\r\n"
IMPORT = "/usr/bin/import"  # ImageMagick's (a stand-in named convert may exist elsewhere)


def free_display():
    for n in range(90, 140):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise RuntimeError("no free X display number")


def find_window(display, title, timeout=60):
    env = dict(os.environ, DISPLAY=display)
    deadline = time.time() + timeout
    while time.time() < deadline:
        run = subprocess.run(["xdotool", "search", "--name", title], env=env, capture_output=True)
        ids = run.stdout.split()
        if ids:
            return ids[-1].decode()
        time.sleep(0.25)
    return None


def window_name(display, window):
    run = subprocess.run(["xdotool", "getwindowname", window], env=dict(os.environ, DISPLAY=display),
                         capture_output=True)
    return run.stdout.decode("utf-8", "replace").strip()


def press_enter(display, window, process):
    env = dict(os.environ, DISPLAY=display)
    for attempt in (["windowfocus", "--sync", window], ["key", "--window", window, "Return"]):
        subprocess.run(["xdotool"] + attempt, env=env, capture_output=True, timeout=30)
        subprocess.run(["xdotool", "key", "Return"], env=env, capture_output=True, timeout=30)
        try:
            return process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            continue
    process.kill()
    process.wait()
    return None


def window_height(display, window):
    run = subprocess.run(["xdotool", "getwindowgeometry", window], env=dict(os.environ, DISPLAY=display),
                         capture_output=True, text=True)
    for line in run.stdout.splitlines():
        if "Geometry:" in line:
            return int(line.split("x")[-1])
    return None


def show_and_capture(exe, args, work, display, title, shot, problems, max_height=None):
    """Runs the program, waits for its box, saves it, closes it; returns the exit code."""
    wine_env.clean_temp()
    process = wine_env.start(exe, args, cwd=work, extra_env={"DISPLAY": display})
    window = find_window(display, title)
    if window is None:
        process.kill()
        process.wait()
        problems.append(f"no window titled {title!r} appeared")
        return None
    time.sleep(1.5)  # let the box paint itself
    subprocess.run([IMPORT, "-display", display, "-window", window, shot], capture_output=True, timeout=60)
    subprocess.run([IMPORT, "-display", display, "-window", "root", shot.replace(".png", "_screen.png")],
                   capture_output=True, timeout=60)
    if max_height is not None:
        height = window_height(display, window)
        if height is None or height > max_height:
            problems.append(f"the box {title!r} is {height} pixels tall, more than {max_height}")
    name = window_name(display, window)
    if name != title:
        problems.append(f"window title {name!r}, expected {title!r}")
    if not os.path.exists(shot):
        problems.append(f"no screenshot {shot}")
    code = press_enter(display, window, process)
    if code is None:
        problems.append(f"the box {title!r} did not close on Enter")
    return code


def main():
    exe, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[3])
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if not os.path.exists(IMPORT):
        missing.append(IMPORT)
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        sys.exit(wine_env.SKIPPED)
    shots = os.path.join(build, "screenshots")
    os.makedirs(shots, exist_ok=True)
    problems = []
    number = free_display()
    display = f":{number}"
    # Wine's desktop process belongs to the display it started with: start afresh.
    subprocess.run(["wineserver", "-k"], env=wine_env.environment(), capture_output=True)
    subprocess.run(["wineserver", "-w"], env=wine_env.environment(), capture_output=True)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.time() + 30
        while not os.path.exists(f"/tmp/.X11-unix/X{number}") and time.time() < deadline:
            time.sleep(0.1)
        with tempfile.TemporaryDirectory(prefix="tavrinel-wine-box-") as work:
            with open(os.path.join(work, "a.srt"), "w", encoding="utf-8", newline="") as f:
                f.write(SRT)
            code = show_and_capture(exe, ["/to:smi", "a.srt", "missing.srt", "notes.txt"], work, display,
                                    "Tavrinel 변환 결과", os.path.join(shots, "summary_box.png"), problems)
            if code is not None and code != 1:
                problems.append(f"summary run: exit code {code}, expected 1")
            if not os.path.exists(os.path.join(work, "a.en.smi")):
                problems.append(f"summary run: files {sorted(os.listdir(work))}")
            code = show_and_capture(exe, ["/to:smi"] + [f"missing{i:03}.srt" for i in range(150)], work, display,
                                    "Tavrinel 변환 결과", os.path.join(shots, "summary_box_150_failures.png"),
                                    problems, max_height=768)
            if code is not None and code != 1:
                problems.append(f"150 failures: exit code {code}, expected 1")
            code = show_and_capture(exe, [], work, display, "Tavrinel", os.path.join(shots, "usage_box.png"),
                                    problems)
            if code is not None and code != 0:
                problems.append(f"usage run: exit code {code}, expected 0")
    finally:
        subprocess.run(["wineserver", "-k"], env=wine_env.environment(), capture_output=True)
        subprocess.run(["wineserver", "-w"], env=wine_env.environment(), capture_output=True)
        xvfb.terminate()
        xvfb.wait()
        # Back to the shared server without a display for the other tests.
        subprocess.run(["sh", os.path.join(os.path.dirname(os.path.abspath(__file__)), "wineprefix.sh")],
                       env=wine_env.environment(), capture_output=True)
    if problems:
        print("FAIL message boxes")
        for p in problems:
            print("  " + p)
        sys.exit(1)
    print(f"ok message boxes (screenshots in {shots})")


if __name__ == "__main__":
    main()
