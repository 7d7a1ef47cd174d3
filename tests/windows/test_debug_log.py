#!/usr/bin/env python3
"""The debug log under Wine: "Tavrinel_debug.log" in the folder GetTempPathW names, UTF-16LE
without a mark, one "[YYYY-MM-DD hh:mm:ss] message" line per call ending in CR LF, appended
run after run; nothing at all without TAVRINEL_DEBUG / BRELLIX_DEBUG.
usage: test_debug_log.py TAVRINEL_EXE SOURCE_DIR BUILD_DIR
"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_env  # noqa: E402

SRT = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello there\r\n"
STAMP = re.compile(r"^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] ")


def main():
    exe = os.path.abspath(sys.argv[1])
    problems = []
    log_path = os.path.join(wine_env.temp_folder(), wine_env.LOG_FILE)
    with tempfile.TemporaryDirectory(prefix="tavrinel-wine-log-") as work:
        for name in ("a.smi", "b.srt"):
            with open(os.path.join(work, name), "w", encoding="utf-8", newline="") as f:
                f.write(SRT if name.endswith(".srt") else
                        "<SAMI><BODY><SYNC Start=1000><P Class=KRCC>안녕하세요\n</SAMI>")
        wine_env.clean_temp()
        wine_env.run(exe, ["/silent", "/to:ass", "a.smi", "b.srt"], cwd=work)
        if os.path.exists(log_path):
            problems.append("a log was written without a debug variable")
        wine_env.run(exe, ["/to:ass", "a.smi", "b.srt"], cwd=work, extra_env={"TAVRINEL_DEBUG": "0"})
        wine_env.run(exe, [], cwd=work, extra_env={"TAVRINEL_DEBUG": "", "BRELLIX_DEBUG": "1"})
        with open(log_path, "rb") as f:
            data = f.read()
        if data[:2] == b"\xff\xfe":
            problems.append("the log begins with a byte-order mark")
        lines = data.decode("utf-16-le").split("\r\n")
        if lines[-1] != "":
            problems.append("the last line does not end in CR LF")
        lines = lines[:-1]
        bad = [line for line in lines if not STAMP.match(line)]
        if bad:
            problems.append(f"lines without a time stamp: {bad}")
        messages = [STAMP.sub("", line) for line in lines]
        want = ["launch argc=4", "arg=/to:ass", "arg=a.smi", "arg=b.srt", "inputFiles=2",
                "result success=2 fail=0", "launch argc=1"]
        if messages != want:
            problems.append(f"log lines {messages}, expected {want}")
    wine_env.clean_temp()
    if problems:
        print("FAIL debug log")
        for p in problems:
            print("  " + p)
        sys.exit(1)
    print("ok debug log")


if __name__ == "__main__":
    main()
