#!/usr/bin/env python3
"""Every SAMI document the program writes from the fixtures' SubRip, ASS and SSA inputs reads
back, HEAD and STYLE included, as the SYNCs it holds: with the program's own reader and with
ffmpeg's (the one libass-based players such as mpv use). Each SYNC with text must come back as
one cue with that start and text, and nothing else may. Without ffmpeg that half is skipped;
without any SAMI output the test fails.
  test_smi_outputs_read_back.py BUILD/tavrinel
"""
import glob
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SYNC = re.compile(r"<SYNC Start=(\d+)><P Class=[A-Z]+CC>(.*)\r\n")
TIMING = re.compile(r"(\d+):(\d\d):(\d\d)[,.](\d\d\d) --> (\d+):(\d\d):(\d\d)[,.](\d\d\d)")


def lines(text):
    """Lines trimmed, runs of white space as one space, empty lines dropped, joined by LF."""
    text = text.replace("\u00a0", " ").replace("\r", "")
    return "\n".join(" ".join(line.split()) for line in text.split("\n") if line.strip())


def plain(markup):
    """The text of SAMI paragraph markup: tags gone, entities decoded."""
    return lines(html.unescape(re.sub(r"<[^>]*>", "", markup.replace("<br>", "\n"))))


def syncs_of(document):
    """(start, text) of each SYNC with visible text, as written."""
    return [(int(start), plain(body)) for start, body in SYNC.findall(document) if plain(body)]


def srt_cues(text):
    cues = []
    for block in re.split(r"\r?\n\r?\n", text.replace("\ufeff", "").strip()):
        rows = block.splitlines()
        for i, line in enumerate(rows):
            m = TIMING.search(line)
            if m:
                h, mi, s, ms = (int(x) for x in m.groups()[:4])
                text = re.sub(r"</?(b|i|u|s|font)( [^>]*)?>", "", "\n".join(rows[i + 1:]))
                # The word joiner that keeps a "<" of the text from reading as a tag shows nothing.
                text = text.replace("\u2060", "")
                cues.append((((h * 60 + mi) * 60 + s) * 1000 + ms, lines(text)))
                break
    return sorted(cues)


def main():
    binary = os.path.abspath(sys.argv[1])
    ffmpeg = shutil.which("ffmpeg")
    problems, documents = [], 0
    inputs = [p for p in glob.glob(os.path.join(HERE, "cases", "*", "input", "*"))
              if p.lower().endswith((".srt", ".ass", ".ssa"))]
    with tempfile.TemporaryDirectory(prefix="tavrinel-readback-") as scratch:
        env = dict(os.environ, TMPDIR=scratch)
        env.pop("TAVRINEL_THREADS", None)
        for n, source in enumerate(sorted(inputs)):
            folder = os.path.join(scratch, str(n))
            os.mkdir(folder)
            shutil.copy(source, folder)
            subprocess.run([binary, "/to:smi", "/silent", os.path.basename(source)], cwd=folder, env=env,
                           capture_output=True, timeout=60)
            for smi in sorted(glob.glob(os.path.join(folder, "*.smi"))):
                documents += 1
                with open(smi, encoding="utf-8-sig", newline="") as f:
                    document = f.read()
                want = syncs_of(document)
                name = os.path.relpath(source, HERE) + " -> " + os.path.basename(smi)
                if not document.startswith("<SAMI>\r\n<HEAD>\r\n<TITLE>"):
                    problems.append(f"{name}: no HEAD with a TITLE")
                back = os.path.join(folder, "back")
                os.mkdir(back)
                shutil.copy(smi, os.path.join(back, "x.smi"))
                subprocess.run([binary, "/to:srt", "/silent", "x.smi"], cwd=back, env=env, capture_output=True,
                               timeout=60)
                ours = []
                for srt in glob.glob(os.path.join(back, "*.srt")):
                    with open(srt, encoding="utf-8-sig") as f:
                        ours += srt_cues(f.read())
                if sorted(ours) != sorted(want):
                    problems.append(f"{name}: own reader read {sorted(ours)!r}, the document holds {want!r}")
                if ffmpeg:
                    run = subprocess.run([ffmpeg, "-v", "error", "-i", smi, "-f", "srt", "-"], capture_output=True,
                                         timeout=60)
                    # ffmpeg passes entities through undecoded (a player shows "&amp;" as is).
                    theirs = [(start, html.unescape(text))
                              for start, text in srt_cues(run.stdout.decode("utf-8", "replace"))]
                    if theirs != sorted(want):
                        problems.append(f"{name}: ffmpeg read {theirs!r} ({run.stderr[-300:]!r}), "
                                        f"the document holds {want!r}")
                shutil.rmtree(back)
    if documents == 0:
        problems.append("no SAMI output was written")
    for problem in problems:
        print("FAIL", problem)
    if not problems:
        print(f"ok: {documents} SAMI documents read back" + ("" if ffmpeg else " (ffmpeg skipped: not installed)"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
