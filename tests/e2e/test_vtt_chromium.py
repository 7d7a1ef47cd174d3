#!/usr/bin/env python3
"""WebVTT output as Chromium shows it: a coloured cue shows in its colour with the README's
::cue rule for its class (and white without it), and a cue placed at the top by its settings
shows in the top half. Headless Chromium takes a screenshot of a page holding a video and the
converted file as its track; ffmpeg makes the video and reads the screenshot's pixels. Without
chromium or ffmpeg it exits with 77, which CTest reports as skipped.
  test_vtt_chromium.py BUILD/tavrinel
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

from e2e_support import SKIPPED

WIDTH, HEIGHT = 320, 240

SRT = """1
00:00:00,000 --> 00:00:04,000
<font color="#ff0000">RRRRRRRR</font>

2
00:00:00,000 --> 00:00:04,000
{\\an8}TTTTTTTT
"""


def run_program(binary, work, *args):
    run = subprocess.run([binary, *args], cwd=work, capture_output=True, timeout=60,
                         env=dict(os.environ, TMPDIR=os.path.join(work, "tmp")))
    assert run.returncode == 0, (run.stdout + run.stderr).decode("utf-8", "replace")


def page(video, vtt, rules):
    """A page of one video at 1 s with `vtt` as its showing track, styled by `rules`."""
    return f"""<!doctype html><html><head><style>
body {{ margin: 0; background: #000; }} video {{ width: {WIDTH}px; height: {HEIGHT}px; }}
::cue {{ font-size: 36px; background: transparent; }} {rules}
</style></head><body>
<video id=v muted preload=auto src="data:video/webm;base64,{base64.b64encode(video).decode()}">
<track default kind=subtitles srclang=en src="data:text/vtt;charset=utf-8,{urllib.parse.quote(vtt)}"></video>
<script>const v = document.getElementById('v'); v.textTracks[0].mode = 'showing';
v.addEventListener('loadeddata', () => {{ v.currentTime = 1; }});</script></body></html>"""


def screenshot(chromium, ffmpeg, work, name, html):
    """The page's pixels as rows of (r, g, b), once its cues show. A first start of Chromium
    (a new profile, the font cache) may take its screenshot before the video has loaded and
    shows no cue then: it is taken again, a few times at most, with more time each."""
    path = os.path.join(work, name + ".html")
    with open(path, "w", encoding="utf-8") as f:
        f.write(html)
    png = os.path.join(work, name + ".png")
    for attempt in range(1, 5):
        subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                        "--user-data-dir=" + os.path.join(work, "profile"), f"--window-size={WIDTH},{HEIGHT}",
                        "--run-all-compositor-stages-before-draw", f"--virtual-time-budget={5000 * attempt}",
                        "--screenshot=" + png, "file://" + path],
                       capture_output=True, timeout=120, check=True)
        raw = subprocess.run([ffmpeg, "-nostdin", "-v", "error", "-i", png, "-f", "rawvideo", "-pix_fmt", "rgb24",
                              "-"], capture_output=True, timeout=60, check=True).stdout
        assert len(raw) == WIDTH * HEIGHT * 3, len(raw)
        pixels = [[tuple(raw[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3]) for x in range(WIDTH)]
                  for y in range(HEIGHT)]
        if count(pixels, range(HEIGHT), lambda r, g, b: red(r, g, b) or white(r, g, b)) > 400:
            return pixels
        print(f"note: no cue on screen at attempt {attempt}; taking the screenshot again")
    raise AssertionError("Chromium showed no cue: " + png)


def count(pixels, rows, test):
    return sum(1 for y in rows for p in pixels[y] if test(*p))


def red(r, g, b):
    return r > 180 and g < 90 and b < 90


def white(r, g, b):
    return r > 200 and g > 200 and b > 200


def main():
    binary = os.path.abspath(sys.argv[1])
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    ffmpeg = shutil.which("ffmpeg")
    if chromium is None or ffmpeg is None:
        print("skipped: chromium or ffmpeg is not installed (scripts/install-deps.sh chromium ffmpeg)")
        return SKIPPED
    with tempfile.TemporaryDirectory() as work:
        os.mkdir(os.path.join(work, "tmp"))
        with open(os.path.join(work, "cues.srt"), "w", encoding="utf-8") as f:
            f.write(SRT)
        run_program(binary, work, "--to", "vtt", "cues.srt")
        with open(os.path.join(work, "cues.en.vtt"), encoding="utf-8") as f:
            vtt = f.read()
        assert "<c.red>RRRRRRRR</c>" in vtt and " line:0\nTTTTTTTT" in vtt, vtt
        subprocess.run([ffmpeg, "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                        f"color=c=0x203040:s={WIDTH}x{HEIGHT}:d=4:r=5", "-c:v", "libvpx", "-y", "video.webm"],
                       cwd=work, capture_output=True, timeout=120, check=True)
        with open(os.path.join(work, "video.webm"), "rb") as f:
            video = f.read()
        top, bottom = range(0, HEIGHT // 2), range(HEIGHT // 2, HEIGHT)

        styled = screenshot(chromium, ffmpeg, work, "styled", page(video, vtt, "::cue(.red) { color: red }"))
        plain = screenshot(chromium, ffmpeg, work, "plain", page(video, vtt, ""))
        shutil.copy(os.path.join(work, "styled.png"), os.path.join(os.path.dirname(binary), "vtt_chromium.png"))
        # The red cue at the bottom, red with the rule and white without; the other at the top.
        assert count(styled, bottom, red) > 200, count(styled, bottom, red)
        assert count(plain, bottom, red) < 20 and count(plain, bottom, white) > 200, count(plain, bottom, white)
        assert count(styled, top, white) > 200, count(styled, top, white)
        assert count(styled, top, red) < 20, count(styled, top, red)
    print("ok: Chromium shows the colour class with its rule, and the cue placed at the top at the top")
    return 0


if __name__ == "__main__":
    sys.exit(main())
