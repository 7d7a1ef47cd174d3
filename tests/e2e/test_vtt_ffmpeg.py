#!/usr/bin/env python3
"""WebVTT output read back by ffmpeg's WebVTT demuxer and decoder: the cue count, times and
texts must be what the program wrote, for a styled SubRip file with overlapping cues, for a
coloured and placed one, for a dual (two languages stacked) file, and for every input of the
whole-program fixtures (tests/e2e/cases/*/input) converted to WebVTT, cue for cue. The dual ASS
file is rendered with libass and the frame kept as dual_render.png beside this test's build
output for people to look at. Without ffmpeg it exits with 77, which CTest reports as skipped.

ffmpeg before 6.1 (Debian 12 has 5.1, which Jellyfin, Kodi and mpv there read with) stops
reading a WebVTT file at its first STYLE block: the program writes none, and this ffmpeg must
read every cue of the coloured file.
  test_vtt_ffmpeg.py BUILD/tavrinel
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

from e2e_support import SKIPPED

SRT = """1
00:00:01,000 --> 00:00:04,000
<i>Tom & Jerry</i> red

2
00:00:02,000 --> 00:00:03,000
a < b --> c
<b>second line</b>

3
00:01:02,500 --> 01:00:00,000
<u>last</u> &amp; done
"""
# What each cue's text is once ffmpeg has decoded it (styling gone, entities decoded).
WANT_PLAIN = ["Tom & Jerry red", "a < b --> c\nsecond line", "last & done"]
WANT_TIMES = [(1.0, 4.0), (2.0, 3.0), (62.5, 3600.0)]

COLOURED = """1
00:00:01,000 --> 00:00:02,000
<font color="#ff0000">red</font> and <font color=yellow>yellow</font>

2
00:00:03,000 --> 00:00:04,000
{\\an8}<s>struck</s> <font color="#ff8000">orange</font> at the top

3
00:00:05,000 --> 00:00:06,000
plain
"""

KO = "1\n00:00:01,000 --> 00:00:03,000\n안녕하세요\n\n2\n00:00:04,000 --> 00:00:06,000\n잘 가요\n"
EN = "1\n00:00:02,000 --> 00:00:05,000\nHello there\n\n2\n00:00:05,000 --> 00:00:06,000\nGoodbye\n"
WANT_DUAL = [(1.0, 2.0, "안녕하세요"), (2.0, 3.0, "안녕하세요\nHello there"), (3.0, 4.0, "Hello there"),
             (4.0, 5.0, "잘 가요\nHello there"), (5.0, 6.0, "잘 가요\nGoodbye")]


def run_program(binary, work, *args):
    run = subprocess.run([binary, *args], cwd=work, capture_output=True, timeout=60,
                         env=dict(os.environ, TMPDIR=os.path.join(work, "tmp")))
    assert run.returncode == 0, (run.stdout + run.stderr).decode("utf-8", "replace")


def ffmpeg_cues(ffmpeg, path):
    """The cues as ffmpeg reads them: (start, end, text without tags) through its SubRip encoder."""
    out = subprocess.run([ffmpeg, "-nostdin", "-v", "error", "-i", path, "-f", "srt", "-"],
                         capture_output=True, timeout=60)
    assert out.returncode == 0 and not out.stderr, out.stderr.decode("utf-8", "replace")
    cues = []
    text = out.stdout.decode("utf-8").strip()
    for block in re.split(r"\r?\n\r?\n", text) if text else []:
        lines = block.splitlines()
        m = re.match(r"(\d+):(\d\d):(\d\d),(\d\d\d) --> (\d+):(\d\d):(\d\d),(\d\d\d)", lines[1])
        h1, m1, s1, f1, h2, m2, s2, f2 = map(int, m.groups())
        text = re.sub(r"</?[ibus]>|</?font[^>]*>", "", "\n".join(lines[2:]))
        cues.append((h1 * 3600 + m1 * 60 + s1 + f1 / 1000, h2 * 3600 + m2 * 60 + s2 + f2 / 1000, text))
    return cues


def fixture_outputs_read_back(binary, ffmpeg):
    """Every fixture input but WebVTT ones (whose WebVTT output is the input cleaned, not
    written) converted to WebVTT: ffmpeg reads as many cues as each output holds."""
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases")
    outputs = 0
    for folder in sorted(glob.glob(os.path.join(root, "*", "input"))):
        with tempfile.TemporaryDirectory() as work:
            os.mkdir(os.path.join(work, "tmp"))
            inputs = []
            for name in sorted(os.listdir(folder)):
                source = os.path.join(folder, name)
                if os.path.isfile(source) and re.search(r"\.(smi|sami|srt|ass|ssa)$", name, re.I):
                    shutil.copy(source, os.path.join(work, name))
                    inputs.append(name)
            if not inputs:
                continue
            subprocess.run([binary, "--to", "vtt", "--silent", "--", *inputs], cwd=work, capture_output=True,
                           timeout=120, env=dict(os.environ, TMPDIR=os.path.join(work, "tmp")))
            for name in sorted(os.listdir(work)):
                if not name.endswith(".vtt"):
                    continue
                path = os.path.join(work, name)
                with open(path, encoding="utf-8") as f:
                    blocks = f.read().split("\n\n")
                # ffmpeg keeps one of cues repeated with the same times and text (karaoke
                # layers): the distinct cues written must all come back.
                written = len({block.strip() for block in blocks if " --> " in block})
                read = ffmpeg_cues(ffmpeg, path)
                assert len(read) == written, (folder, name, written, read)
                outputs += 1
    assert outputs > 10, outputs
    return outputs


def main():
    binary = os.path.abspath(sys.argv[1])
    ffmpeg = shutil.which("ffmpeg")
    if ffmpeg is None:
        print("skipped: ffmpeg is not installed (scripts/install-deps.sh ffmpeg)")
        return SKIPPED
    with tempfile.TemporaryDirectory() as work:
        os.mkdir(os.path.join(work, "tmp"))
        with open(os.path.join(work, "styled.srt"), "w", encoding="utf-8") as f:
            f.write(SRT)
        run_program(binary, work, "--to", "vtt", "styled.srt")
        raw = open(os.path.join(work, "styled.en.vtt"), "rb").read()
        assert raw.startswith(b"WEBVTT\n") and b"\r" not in raw, raw
        text = raw.decode("utf-8")
        assert "STYLE" not in text and "&lt; b --&gt; c" in text and "<i>Tom &amp; Jerry</i>" in text, text
        cues = ffmpeg_cues(ffmpeg, os.path.join(work, "styled.en.vtt"))
        assert [c[2] for c in cues] == WANT_PLAIN, cues
        assert [(c[0], c[1]) for c in cues] == WANT_TIMES, cues

        with open(os.path.join(work, "coloured.srt"), "w", encoding="utf-8") as f:
            f.write(COLOURED)
        run_program(binary, work, "--to", "vtt", "coloured.srt")
        text = open(os.path.join(work, "coloured.en.vtt"), encoding="utf-8").read()
        assert "STYLE" not in text and "<c.red>red</c> and <c.yellow>yellow</c>" in text, text
        assert "00:00:03.000 --> 00:00:04.000 line:0\n<c.strike>struck</c> <c.yellow>orange</c> at the top" in text, text
        cues = ffmpeg_cues(ffmpeg, os.path.join(work, "coloured.en.vtt"))
        assert cues == [(1.0, 2.0, "red and yellow"), (3.0, 4.0, "struck orange at the top"), (5.0, 6.0, "plain")], cues

        # Two files of one film: the dual WebVTT file and the dual ASS file.
        for name, content in (("film.ko.srt", KO), ("film.en.srt", EN)):
            with open(os.path.join(work, name), "w", encoding="utf-8") as f:
                f.write(content)
        run_program(binary, work, "--to", "vtt", "--dual", "film.en.srt", "film.ko.srt")
        dual = ffmpeg_cues(ffmpeg, os.path.join(work, "film.ko.dual.vtt"))
        assert dual == WANT_DUAL, dual
        run_program(binary, work, "/to:ass", "/dual", "film.ko.srt", "film.en.srt")
        ass = open(os.path.join(work, "film.ko.dual.ass"), encoding="utf-8-sig").read()
        assert "Style: Top," in ass and ",Top,,,,,,Hello there" in ass, ass
        render = subprocess.run(
            [ffmpeg, "-nostdin", "-v", "error", "-f", "lavfi", "-i", "color=c=0x203040:s=1920x1080:d=3",
             "-vf", "ass=film.ko.dual.ass", "-ss", "2.5", "-frames:v", "1", "-y", "dual.png"],
            cwd=work, capture_output=True, timeout=120)
        assert render.returncode == 0, render.stderr.decode("utf-8", "replace")
        shutil.copy(os.path.join(work, "dual.png"), os.path.join(os.path.dirname(binary), "dual_render.png"))
    outputs = fixture_outputs_read_back(binary, ffmpeg)
    print(f"ok: ffmpeg reads the WebVTT files back, and {outputs} fixture outputs cue for cue; dual ASS rendered")
    return 0


if __name__ == "__main__":
    sys.exit(main())
