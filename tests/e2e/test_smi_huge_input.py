#!/usr/bin/env python3
"""A 50 MB SAMI file with broken and oversized markup converts to SubRip and is cleaned as
SAMI without a crash, a hang or a failed file.

The body mixes ordinary cues with the inputs that broke naive readers: a segment of megabytes
full of "<p" and "<sync" without ">", SYNC starts and numeric references too long for 32 bits,
a start at the top of the time range and an unclosed tag that runs to the end."""
import os
import subprocess
import sys
import tempfile

TARGET_BYTES = 50 * 1024 * 1024


def build_body():
    parts = ["<SAMI><HEAD><TITLE>big</TITLE></HEAD><BODY>\r\n",
             "<SYNC Start=0><P Class=KRCC>Sync by Kim\r\n"]
    size = sum(len(p) for p in parts)
    # Oversized pieces first, each a few megabytes.
    broken = [
        "<SYNC Start=100><P Class=ENCC>start of a long segment " + "<p class=x " * 300000 + "\r\n",
        "<SYNC Start=200><P Class=ENCC>" + "<sync start=1 " * 300000 + "\r\n",
        "<SYNC Start=300><P Class=ENCC>&#" + "9" * 3000000 + "; &#128512;\r\n",
        "<SYNC Start=99999999999999999999999><P Class=ENCC>joins the segment before\r\n",
    ]
    parts += broken
    size += sum(len(p) for p in broken)
    line = 0
    tail = "<SYNC Start=2147483600><P Class=ENCC>last words <font color=red\r\n</BODY></SAMI>\r\n"
    while size < TARGET_BYTES - len(tail):
        piece = (f"<SYNC Start={1000 + line * 10}><P Class=ENCC>Line {line} &amp; more<br>second line\r\n"
                 f"<SYNC Start={1005 + line * 10}><P Class=ENCC>&nbsp;\r\n")
        parts.append(piece)
        size += len(piece)
        line += 1
    parts.append(tail)
    return "".join(parts), line


def run(binary, folder, args):
    tmp = os.path.join(folder, "tmp-" + args[0].strip("/").replace(":", "-"))
    os.mkdir(tmp)
    env = dict(os.environ, TMPDIR=tmp)
    env.pop("TAVRINEL_THREADS", None)
    return subprocess.run([binary] + args, cwd=os.path.join(folder, "work"), env=env,
                          capture_output=True, timeout=300)


def main():
    binary = os.path.abspath(sys.argv[1])
    body, lines = build_body()
    with tempfile.TemporaryDirectory(prefix="tavrinel-huge-") as folder:
        work = os.path.join(folder, "work")
        os.mkdir(work)
        with open(os.path.join(work, "big.smi"), "w", encoding="utf-8", newline="") as f:
            f.write(body)
        del body

        problems = []
        srt = run(binary, folder, ["/to:srt", "big.smi"])
        if srt.returncode != 0:
            problems.append(f"to srt: exit {srt.returncode}: {srt.stdout!r} {srt.stderr!r}")
        else:
            with open(os.path.join(work, "big.en.srt"), encoding="utf-8-sig", newline="") as f:
                text = f.read()
            if "Sync by Kim" in text or "\ud83d" in text:
                problems.append("to srt: credit kept or broken surrogate written")
            if f"Line {lines - 1} & more\r\nsecond line\r\n" not in text or "😀" not in text:
                problems.append("to srt: expected cue missing")
            if "596:31:23,600 --> 596:31:25,600\r\nlast words\r\n" not in text:
                problems.append("to srt: last cue wrong")

        smi = run(binary, folder, ["/to:smi", "big.smi"])
        if smi.returncode != 0:
            problems.append(f"to smi: exit {smi.returncode}: {smi.stdout!r} {smi.stderr!r}")
        else:
            with open(os.path.join(work, "big (1).smi"), encoding="utf-8-sig", newline="") as f:
                cleaned = f.read()
            if "Sync by Kim" in cleaned or not cleaned.startswith("<SAMI><HEAD>") \
                    or not cleaned.endswith("</BODY></SAMI>\r\n"):
                problems.append("to smi: credit kept or document damaged")

        if problems:
            print("FAIL test_smi_huge_input")
            for p in problems:
                print("  " + p)
            sys.exit(1)
        print("ok test_smi_huge_input")


if __name__ == "__main__":
    main()
