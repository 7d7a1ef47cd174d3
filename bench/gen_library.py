#!/usr/bin/env python3
"""A generated media library for the folder-run benchmark (library.sh): FOLDERS film folders,
each holding FILES small subtitle files beside as many empty video files, in a two-level tree
(letter/film NNNN/), as a media server's library is laid out. Not run by ctest.

  bench/gen_library.py OUT [--folders 2000] [--files 10]

The subtitles cycle through SubRip, SAMI (one language), ASS and WebVTT; OUT must not exist."""
import argparse
import os

SRT = "1\r\n00:00:01,000 --> 00:00:02,500\r\n어디 가는 거야?\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n집에, 늘 그렇듯.\r\n"
SMI = ("<SAMI><HEAD><STYLE><!--\n.KRCC { Name: Korean; lang: ko-KR; }\n--></STYLE></HEAD><BODY>\n"
       "<SYNC Start=1000><P Class=KRCC>어디 가는 거야?\n<SYNC Start=2500><P Class=KRCC>&nbsp;\n"
       "<SYNC Start=3000><P Class=KRCC>집에, 늘 그렇듯.\n<SYNC Start=4000><P Class=KRCC>&nbsp;\n</BODY></SAMI>\n")
ASS = ("[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\nStyle: Default,Arial,20\n\n"
       "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
       "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,어디 가는 거야?\n"
       "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,집에, 늘 그렇듯.\n")
VTT = "WEBVTT\n\n00:00:01.000 --> 00:00:02.500\n어디 가는 거야?\n\n00:00:03.000 --> 00:00:04.000\n집에, 늘 그렇듯.\n"
KINDS = [(".srt", SRT), (".smi", SMI), (".ass", ASS), (".vtt", VTT)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--folders", type=int, default=2000)
    parser.add_argument("--files", type=int, default=10)
    args = parser.parse_args()
    os.makedirs(args.out)
    n = 0
    for f in range(args.folders):
        folder = os.path.join(args.out, chr(ord("A") + f % 26), f"Film {f:04d}")
        os.makedirs(folder)
        for i in range(args.files):
            stem = f"Film {f:04d} part{i:02d}"
            ext, text = KINDS[n % len(KINDS)]
            n += 1
            open(os.path.join(folder, stem + ".mkv"), "wb").close()
            with open(os.path.join(folder, stem + ext), "w", encoding="utf-8", newline="") as out:
                out.write(text)


if __name__ == "__main__":
    main()
