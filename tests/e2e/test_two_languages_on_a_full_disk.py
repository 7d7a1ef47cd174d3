#!/usr/bin/env python3
"""Two-language SAMI on a full disk: when the second language's output does not fit, the first
one already written is removed again (a file's outputs are all written or none), the failure
names the system's reason on standard error, and once there is room a retry writes the names
a first run would (no "(1)"). Needs a small tmpfs, so it runs only as root; otherwise CTest
reports it as skipped (exit 77).

Usage: test_two_languages_on_a_full_disk.py BINARY
"""
import os
import subprocess
import sys
import tempfile

from e2e_support import SKIPPED, Scratch, check, finish

SAVE_FAILED = "변환 파일 저장에 실패했습니다."


def sami(cues):
    body = "".join(f"<SYNC Start={1000 * (i + 1)}><P Class=KRCC>한국어 대사 {i}번, 길게 이어지는 문장입니다.\n"
                   + ("<P Class=ENCC>English line.\n" if i < 3 else "")
                   for i in range(cues))
    return ("<SAMI><HEAD><STYLE><!--\n.KRCC { lang:ko-KR; }\n.ENCC { lang:en-US; }\n--></STYLE></HEAD>"
            f"<BODY>\n{body}</BODY></SAMI>\n")


def main(binary):
    if os.geteuid() != 0:
        print("skipped: mounting a tmpfs needs root")
        raise SystemExit(SKIPPED)
    problems = []
    with Scratch() as s, tempfile.TemporaryDirectory(prefix="tavrinel-disk-") as mount:
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", mount],
                          capture_output=True).returncode != 0:
            print("skipped: cannot mount a tmpfs here")
            raise SystemExit(SKIPPED)
        try:
            movie = os.path.join(mount, "movie.smi")
            with open(movie, "w", encoding="utf-8", newline="") as f:
                f.write(sami(7000))
            size = os.path.getsize(movie)
            check(500_000 < size < 800_000, f"input size {size}", problems)

            p = s.start(binary, ["--to=srt", movie])
            out, err = p.communicate(timeout=120)
            out, err = out.decode("utf-8"), err.decode("utf-8")
            check(p.returncode == 1 and out == f"실패: 1개\n\nmovie.smi: {SAVE_FAILED}\n",
                  f"full disk: exit {p.returncode}, {out!r}", problems)
            check(f"movie.smi: {SAVE_FAILED} (No space left on device)" in err, f"stderr {err!r}", problems)
            check(os.listdir(mount) == ["movie.smi"], f"full disk left {sorted(os.listdir(mount))}", problems)

            subprocess.run(["mount", "-o", "remount,size=4m", mount], check=True)
            code = subprocess.run([binary, "--to=srt", movie], env=s.env(), capture_output=True).returncode
            check(code == 0 and sorted(os.listdir(mount)) == ["movie.en.srt", "movie.ko.srt", "movie.smi"],
                  f"retry: exit {code}, {sorted(os.listdir(mount))}", problems)
        finally:
            subprocess.run(["umount", mount], check=False)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
