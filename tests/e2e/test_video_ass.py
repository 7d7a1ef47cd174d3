#!/usr/bin/env python3
"""An ASS output takes the matched video's frame size as its play resolution.

Converts SubRip files to ASS beside 1280x720 MP4 and Matroska headers and checks the script
header: "PlayResX: 1280", "PlayResY: 720" and font size 50 in the Default style line. Videos
that cannot be probed (an .avi, a garbage or empty MP4) leave the defaults 1920, 1080, 75.
Usage: test_video_ass.py <tavrinel binary>
"""
import os
import sys
import tempfile

from test_video_match import SRT, Failure, check, files, mkv, mp4, outputs, run, write


def convert_to_ass(binary, work, subtitle, video_name, video_bytes):
    """Converts `subtitle` beside the video; returns the ASS text named after the video."""
    write(work, subtitle, SRT)
    write(work, video_name, video_bytes)
    code, out = run(binary, ["/to:ass", subtitle], work)
    check(code == 0, f"exit {code}: {out}")
    stem = os.path.splitext(video_name)[0]
    found = outputs(work, stem, ".ass")
    check(len(found) == 1, f"no single output named after {video_name}: {files(work)}")
    with open(os.path.join(work, found[0]), "rb") as f:
        data = f.read()
    check(data.startswith(b"\xef\xbb\xbf"), "no byte-order mark")
    return data[3:].decode("utf-8")


def check_frame(text, width, height, font_size):
    lines = text.replace("\r\n", "\n").split("\n")
    check(f"PlayResX: {width}" in lines, f"no PlayResX: {width}")
    check(f"PlayResY: {height}" in lines, f"no PlayResY: {height}")
    default = [line for line in lines if line.startswith("Style: Default,")]
    check(len(default) == 1, "no single Default style line")
    check(default[0].split(",")[2] == str(font_size), f"Default style: {default[0]}")


def mp4_720(binary, work):
    check_frame(convert_to_ass(binary, work, "ep01.srt", "Show.S01E01.mp4", mp4(1280, 720)), 1280, 720, 50)


def mkv_720(binary, work):
    check_frame(convert_to_ass(binary, work, "ep01.srt", "Show.S01E01.mkv", mkv(1280, 720)), 1280, 720, 50)


def mkv_2160(binary, work):
    check_frame(convert_to_ass(binary, work, "Film.srt", "Film.webm", mkv(3840, 2160)), 3840, 2160, 150)


def avi_is_not_probed(binary, work):
    check_frame(convert_to_ass(binary, work, "ep01.srt", "Show.S01E01.avi", mp4(1280, 720)), 1920, 1080, 75)


def garbage_mp4_keeps_the_defaults(binary, work):
    garbage = b"\0\0\0\x01moov" + b"\xff" * 8 + b"\0\0\0\x08trak" * 100
    check_frame(convert_to_ass(binary, work, "ep01.srt", "Show.S01E01.mp4", garbage), 1920, 1080, 75)


def empty_mkv_keeps_the_defaults(binary, work):
    check_frame(convert_to_ass(binary, work, "ep01.srt", "Show.S01E01.mkv", b""), 1920, 1080, 75)


CASES = [mp4_720, mkv_720, mkv_2160, avi_is_not_probed, garbage_mp4_keeps_the_defaults, empty_mkv_keeps_the_defaults]


def main():
    binary = os.path.abspath(sys.argv[1])
    failed = 0
    for case in CASES:
        with tempfile.TemporaryDirectory(prefix="tavrinel-video-ass-") as work:
            try:
                case(binary, work)
                print(f"ok {case.__name__}")
            except Failure as e:
                failed += 1
                print(f"FAIL {case.__name__}: {e}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
