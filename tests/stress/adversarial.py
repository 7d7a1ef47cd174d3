#!/usr/bin/env python3
"""Stress: adversarial inputs convert to every target in seconds, never crash or hang.

Each input is converted to SubRip, SAMI and ASS; the wall time of each run is printed and a
run over the limit (default 10 s) or a crash (exit code other than 0 or 1) fails the script.
  tests/stress/adversarial.py BUILD/tavrinel [LIMIT_SECONDS=10]
"""
import os
import subprocess
import sys
import tempfile
import time


def srt_header(text):
    return "1\n00:00:01,000 --> 00:00:02,000\n" + text


def inputs():
    smi = lambda body: "<SAMI><BODY><SYNC Start=1000><P Class=KRCC>" + body + "\n<SYNC Start=2000><P Class=KRCC>&nbsp;</BODY></SAMI>"
    ass = lambda fmt, text: ("[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: " + fmt +
                             "\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,," + text + "\n")
    yield "i_pairs.smi", smi("<i></i>" * 100000 + "x")
    yield "font_pairs.smi", smi("<font color=red></font>" * 100000 + "x")
    yield "nested_fonts.smi", smi("<font color=red><b><i>" * 30000 + "x")
    yield "unterminated_sync.smi", "<SAMI><BODY>" + "<sync start=1 " * 100000
    yield "unterminated_p.smi", "<SAMI><BODY><SYNC Start=1>" + "<p class=x " * 100000
    yield "huge_entity.smi", smi("&#" + "9" * 1000000 + ";")
    yield "blank_lines.srt", srt_header("x" + "\n \n" * 1000000)
    yield "digits.srt", "1" * 5000000
    yield "numbers_only.srt", "1\n" * 2000000
    yield "no_blank_lines.srt", srt_header("a subtitle line without a blank line after it\n" * 100000)
    yield "format_columns.ass", ass(",".join(f"C{i}" for i in range(100000)) + ",Text", "Hi")
    yield "override_blocks.ass", ass("Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text",
                                     "{\\i1}" * 200000 + "Hi" + "{" * 100000)
    yield "long_dialogue.ass", ass("Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text",
                                   "word " * 1000000)


def main():
    binary = os.path.abspath(sys.argv[1])
    limit = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    failed = False
    with tempfile.TemporaryDirectory() as work:
        tmp = os.path.join(work, "tmp")
        os.mkdir(tmp)
        for name, text in inputs():
            path = os.path.join(work, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            for target in ("srt", "smi", "ass"):
                start = time.time()
                try:
                    run = subprocess.run([binary, "/silent", f"/to:{target}", name], cwd=work,
                                         env=dict(os.environ, TMPDIR=tmp), capture_output=True, timeout=limit * 6)
                    code = run.returncode
                except subprocess.TimeoutExpired:
                    code = "timeout"
                took = time.time() - start
                bad = code not in (0, 1) or took > limit
                failed |= bad
                print(f"{'FAIL' if bad else 'ok  '} {name} ({len(text) / 1e6:.1f} M units) -> {target}: "
                      f"exit {code}, {took:.2f} s", flush=True)
                for f in os.listdir(work):
                    if f not in (name, "tmp"):
                        os.remove(os.path.join(work, f))
            os.remove(path)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
