#!/usr/bin/env python3
"""Outputs take the name of the video they belong to.

Runs the program on SubRip files beside small video headers written here byte by byte and
checks the names of the outputs: a bare file name matched in the working folder, a year that
picks one of two videos, a whole numbered series against one episode selected alone, a tie
that keeps the subtitle's name, and a folder with broken links, a subfolder and garbage videos.
Usage: test_video_match.py <tavrinel binary>
"""
import glob
import os
import struct
import subprocess
import sys
import tempfile


SRT = ("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello there\r\n\r\n"
       "2\r\n00:00:03,000 --> 00:00:04,000\r\nGeneral Kenobi\r\n")


# ---- MP4: boxes of size, type and payload; the size sits in the track header ----

def box(kind, payload):
    return struct.pack(">I", 8 + len(payload)) + kind + payload


def tkhd(width, height, version=0):
    times = 32 if version == 1 else 20
    payload = bytes([version, 0, 0, 3]) + bytes(times) + bytes(52)
    return box(b"tkhd", payload + struct.pack(">II", width << 16, height << 16))


def mp4(width, height):
    """An MP4 whose audio track (0 by 0) comes before a version-1 video track."""
    audio = box(b"trak", tkhd(0, 0) + box(b"mdia", bytes(24)))
    video = box(b"trak", tkhd(width, height, 1) + box(b"mdia", bytes(24)))
    return (box(b"ftyp", b"isom\0\0\2\0isomiso2") + box(b"mdat", bytes(256)) +
            box(b"moov", box(b"mvhd", bytes(100)) + audio + video))


# ---- Matroska: EBML elements of ID, size and payload ----

def ebml_size(n):
    length = 1
    while n >= (1 << (7 * length)) - 1:
        length += 1
    return ((1 << (7 * length)) | n).to_bytes(length, "big")


def element(id_bytes, payload):
    return id_bytes + ebml_size(len(payload)) + payload


def uint(id_bytes, value, width):
    return element(id_bytes, value.to_bytes(width, "big"))


def mkv(width, height):
    """A Matroska file with a Segment of unknown size, an audio track, then the video track."""
    header = element(b"\x1a\x45\xdf\xa3", element(b"\x42\x82", b"matroska"))
    audio = element(b"\xae", uint(b"\xd7", 1, 1) + uint(b"\x83", 2, 1))
    video = element(b"\xae", uint(b"\xd7", 2, 1) + uint(b"\x83", 1, 1) +
                    element(b"\xe0", uint(b"\xb0", width, 2) + uint(b"\xba", height, 2)))
    tracks = element(b"\x16\x54\xae\x6b", audio + video)
    cluster = element(b"\x1f\x43\xb6\x75", bytes(300))
    return header + b"\x18\x53\x80\x67\x01\xff\xff\xff\xff\xff\xff\xff" + tracks + cluster


# ---- running the program ----

class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def write(folder, name, data):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data.encode("utf-8") if isinstance(data, str) else data)
    return path


def run(binary, args, cwd):
    """Runs the program with a private temporary folder; returns (exit code, stdout text)."""
    with tempfile.TemporaryDirectory(prefix="tavrinel-tmp-") as tmp:
        env = dict(os.environ, TMPDIR=tmp)
        env.pop("TAVRINEL_THREADS", None)
        done = subprocess.run([binary] + args, cwd=cwd, env=env, capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def files(folder):
    return sorted(os.listdir(folder))


def outputs(folder, prefix, extension):
    """Files named prefix + extension or prefix + "." + language + extension."""
    found = []
    for name in files(folder):
        if not name.endswith(extension) or not name.startswith(prefix):
            continue
        middle = name[len(prefix):len(name) - len(extension)]
        if middle == "" or (middle.startswith(".") and middle[1:].isalpha() and len(middle) <= 4):
            found.append(name)
    return found


# ---- cases ----

def bare_name_matches_in_working_folder(binary, work):
    write(work, "ep01.srt", SRT)
    write(work, "Show.Name.S01E01.1080p.mkv", mkv(1280, 720))
    code, out = run(binary, ["/to:srt", "ep01.srt"], work)
    check(code == 0, f"exit {code}: {out}")
    with open(os.path.join(work, "Show.Name.S01E01.1080p.srt"), "rb") as f:
        check(f.read() == b"\xef\xbb\xbf" + SRT.encode(), "same-format output is not the input with a BOM")
    check(files(work) == ["Show.Name.S01E01.1080p.mkv", "Show.Name.S01E01.1080p.srt", "ep01.srt"], files(work))


def converted_output_takes_the_video_name(binary, work):
    write(work, "ep01.srt", SRT)
    write(work, "Show.S01E01.mkv", mkv(1280, 720))
    code, out = run(binary, ["/to:smi", os.path.join(work, "ep01.srt")], work)
    check(code == 0, f"exit {code}: {out}")
    check(len(outputs(work, "Show.S01E01", ".smi")) == 1, files(work))
    check(not any(name.endswith(".smi") and name.startswith("ep01") for name in files(work)), files(work))


def year_picks_one_of_two(binary, work):
    write(work, "Movie.Title.2019.srt", SRT)
    write(work, "Movie.Title.2019.1080p.mkv", mkv(1280, 720))
    write(work, "Movie.Title.2017.1080p.mp4", mp4(1280, 720))
    code, out = run(binary, ["--to=srt", os.path.join(work, "Movie.Title.2019.srt")], work)
    check(code == 0, f"exit {code}: {out}")
    check("Movie.Title.2019.1080p.srt" in files(work), files(work))


def tie_keeps_the_subtitle_name(binary, work):
    write(work, "Clip.srt", SRT)
    write(work, "One.mkv", mkv(1280, 720))
    write(work, "Two.mp4", mp4(1280, 720))
    code, out = run(binary, ["/to:smi", "Clip.srt"], work)
    check(code == 0, f"exit {code}: {out}")
    check(len(outputs(work, "Clip", ".smi")) == 1, files(work))


def whole_series_against_one_episode(binary, work):
    whole = os.path.join(work, "whole")
    alone = os.path.join(work, "alone")
    for folder in (whole, alone):
        for n in (1, 2, 3):
            write(folder, f"Show {n:02d}.srt", SRT)
            write(folder, f"Show.S01E{n:02d}.mkv", mkv(1280, 720))
    code, out = run(binary, ["/to:srt"] + [os.path.join(whole, f"Show {n:02d}.srt") for n in (1, 2, 3)], work)
    check(code == 0, f"exit {code}: {out}")
    for n in (1, 2, 3):
        check(f"Show.S01E{n:02d}.srt" in files(whole), files(whole))
    # Selected alone, "Show 02" has no episode and shares only "show" with every video.
    code, out = run(binary, ["/to:srt", os.path.join(alone, "Show 02.srt")], work)
    check(code == 0, f"exit {code}: {out}")
    check("Show 02 (1).srt" in files(alone) and not any(n.startswith("Show.S01E02.srt") for n in files(alone)),
          files(alone))


def broken_folder_entries_do_not_stop_matching(binary, work):
    write(work, "ep05.srt", SRT)
    write(work, "Series.E05.mkv", mkv(1280, 720))
    write(work, "Series.E04.mp4", b"\0\0\0\x01moov" + b"\xff" * 8)  # garbage header
    write(work, "Series.E06.mkv", b"\x18\x53\x80\x67" * 1000)      # garbage header
    os.symlink(os.path.join(work, "nowhere.mkv"), os.path.join(work, "Dangling.E05.mkv"))
    os.symlink("Loop.mkv", os.path.join(work, "Loop.mkv"))
    os.mkdir(os.path.join(work, "Folder.E05.mkv"))
    code, out = run(binary, ["/to:srt", "ep05.srt"], work)
    check(code == 0, f"exit {code}: {out}")
    check("Series.E05.srt" in files(work), files(work))


CASES = [
    bare_name_matches_in_working_folder,
    converted_output_takes_the_video_name,
    year_picks_one_of_two,
    tie_keeps_the_subtitle_name,
    whole_series_against_one_episode,
    broken_folder_entries_do_not_stop_matching,
]


def main():
    binary = os.path.abspath(sys.argv[1])
    failed = 0
    for case in CASES:
        with tempfile.TemporaryDirectory(prefix="tavrinel-video-") as work:
            try:
                case(binary, work)
                print(f"ok {case.__name__}")
            except Failure as e:
                failed += 1
                print(f"FAIL {case.__name__}: {e}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
