#!/usr/bin/env python3
"""Converts a coloured, bold and italic SAMI file to ASS and renders a frame of it with libass
(through ffmpeg's "ass" filter). The frame is kept as ass_render.png beside this test's build
output for people to look at. Without ffmpeg it exits with 77, which CTest reports as skipped.
  test_ass_renders.py BUILD/tavrinel
"""
import os
import shutil
import subprocess
import sys
import tempfile

from e2e_support import SKIPPED

SAMI = """<SAMI><HEAD><STYLE TYPE="text/css"><!--
.KRCC { Name:Korean; lang:ko-KR; }
--></STYLE></HEAD><BODY>
<SYNC Start=0><P Class=KRCC><font color="#FFFF00"><b>노란 굵은 글씨</b></font><br><i>기울임</i> <font color=red>빨강</font> <u>밑줄</u>
<SYNC Start=3000><P Class=KRCC>&nbsp;
</BODY></SAMI>
"""


def main():
    binary = os.path.abspath(sys.argv[1])
    ffmpeg = shutil.which("ffmpeg")
    if ffmpeg is None:
        print("skipped: ffmpeg is not installed")
        return SKIPPED
    keep = os.path.join(os.path.dirname(binary), "ass_render.png")
    with tempfile.TemporaryDirectory() as work:
        os.mkdir(os.path.join(work, "tmp"))
        with open(os.path.join(work, "styles.smi"), "w", encoding="cp949") as f:
            f.write(SAMI)
        run = subprocess.run([binary, "/to:ass", "styles.smi"], cwd=work, capture_output=True,
                             env=dict(os.environ, TMPDIR=os.path.join(work, "tmp")), timeout=60)
        assert run.returncode == 0, run.stdout.decode()
        ass = os.path.join(work, "styles.ko.ass")
        text = open(ass, encoding="utf-8-sig").read()
        assert "{\\c&H00FFFF&}" in text or "FFFF00" in text or "&H0000FFFF" in text, text
        render = subprocess.run(
            [ffmpeg, "-nostdin", "-v", "error", "-f", "lavfi", "-i", "color=c=0x203040:s=1920x1080:d=1",
             "-vf", "ass=styles.ko.ass", "-frames:v", "1", "-y", "frame.png"],
            cwd=work, capture_output=True, timeout=120)
        errors = render.stderr.decode("utf-8", "replace")
        assert render.returncode == 0, errors
        assert os.path.getsize(os.path.join(work, "frame.png")) > 0
        # A frame with text differs from the plain background: compare with an empty render.
        subprocess.run([ffmpeg, "-nostdin", "-v", "error", "-f", "lavfi", "-i", "color=c=0x203040:s=1920x1080:d=1",
                        "-frames:v", "1", "-y", "blank.png"], cwd=work, check=True, timeout=120)
        assert open(os.path.join(work, "frame.png"), "rb").read() != open(os.path.join(work, "blank.png"), "rb").read()
        shutil.copy(os.path.join(work, "frame.png"), keep)
        # SubRip italics become override tags, never the visible text "<i>".
        with open(os.path.join(work, "italics.srt"), "w", encoding="utf-8") as f:
            f.write("1\n00:00:00,000 --> 00:00:03,000\n<i>Italic SubRip line</i>\n")
        run = subprocess.run([binary, "/to:ass", "italics.srt"], cwd=work, capture_output=True,
                             env=dict(os.environ, TMPDIR=os.path.join(work, "tmp")), timeout=60)
        assert run.returncode == 0, run.stdout.decode()
        text = open(os.path.join(work, "italics.en.ass"), encoding="utf-8-sig").read()
        assert "<i>" not in text and "{\\i1}Italic SubRip line" in text, text
        subprocess.run([ffmpeg, "-nostdin", "-v", "error", "-f", "lavfi", "-i", "color=c=0x203040:s=1920x1080:d=1",
                        "-vf", "ass=italics.en.ass", "-frames:v", "1", "-y", "italics.png"],
                       cwd=work, check=True, timeout=120)
        shutil.copy(os.path.join(work, "italics.png"), os.path.join(os.path.dirname(binary), "ass_render_srt_italics.png"))
    print(f"ok: rendered with libass, frame kept at {keep}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
