#!/usr/bin/env python3
"""Names and inputs that once converted the wrong file or none: a name that is not UTF-8, a
folder named in CP949 bytes, a Hangul name near the 255-byte limit, a private input, and a
sparse input of 600 MiB. Each output is checked by its exact bytes in the folder listing."""
import os
import resource
import subprocess
import sys
import time

from e2e_support import SRT, Scratch, check, finish

TOO_LARGE = "파일이 너무 큽니다(최대 512MiB)."


def write(path, data=SRT.encode()):
    with open(path, "wb") as f:
        f.write(data)


def names(folder):
    return sorted(os.listdir(os.fsencode(folder)))


def main():
    binary = os.path.abspath(sys.argv[1])
    problems = []
    with Scratch() as s:
        work = os.fsencode(s.work)

        # A name with a byte that is not UTF-8 converts that very file; a file whose name is
        # the U+FFFD spelling of it stays alone.
        write(os.path.join(work, b"bad\xff.srt"))
        write(os.path.join(work, b"bad\xef\xbf\xbd.srt"), b"not a subtitle")
        code, out = s.run(binary, ["--to=smi", os.fsdecode(b"bad\xff.srt")])
        check(code == 0, f"non-UTF-8 name: exit {code}, {out!r}", problems)
        check(names(work) == [b"bad\xef\xbf\xbd.srt", b"bad\xff.en.smi", b"bad\xff.srt"],
              f"non-UTF-8 name: {names(work)}", problems)

        # Every file of a folder named in CP949 bytes ("한글") converts beside its input.
        korean = os.path.join(work, b"\xc7\xd1\xb1\xdb")
        os.mkdir(korean)
        write(os.path.join(korean, b"one.srt"))
        write(os.path.join(korean, b"\xb0\xa1.srt"))
        code, out = s.run(binary, ["--to=smi", os.fsdecode(os.path.join(korean, b"one.srt")),
                                   os.fsdecode(os.path.join(korean, b"\xb0\xa1.srt"))])
        check(code == 0, f"CP949 folder: exit {code}, {out!r}", problems)
        check(names(korean) == [b"one.en.smi", b"one.srt", b"\xb0\xa1.en.smi", b"\xb0\xa1.srt"],
              f"CP949 folder: {names(korean)}", problems)

        # 83 Hangul syllables are 249 bytes: the output name is shortened at a character
        # boundary, and a second run's numbered name fits as well.
        long_dir = os.path.join(work, b"long")
        os.mkdir(long_dir)
        stem = "한" * 83
        write(os.path.join(long_dir, (stem + ".srt").encode()))
        for run in range(2):
            code, out = s.run(binary, ["--to=smi", os.path.join(os.fsdecode(long_dir), stem + ".srt")])
            check(code == 0, f"long name run {run}: exit {code}, {out!r}", problems)
        made = [n for n in names(long_dir) if n.endswith(b".smi")]
        check(len(made) == 2, f"long name: {made}", problems)
        for n in made:
            text = n.decode("utf-8")  # whole characters only
            check(len(n) <= 255 and text.startswith("한" * 80), f"long name: {n!r}", problems)
        check(any(n.endswith(".en (1).smi".encode()) for n in made), f"long name numbering: {made}", problems)

        # A private input gives a private output; others follow the input within the umask.
        private = os.path.join(work, b"perm")
        os.mkdir(private)
        for name, mode in ((b"secret.srt", 0o600), (b"shared.srt", 0o644), (b"group.srt", 0o660)):
            write(os.path.join(private, name))
            os.chmod(os.path.join(private, name), mode)
        old = os.umask(0o022)
        try:
            code, out = s.run(binary, ["--to=smi"] + [os.fsdecode(os.path.join(private, n))
                                                     for n in (b"secret.srt", b"shared.srt", b"group.srt")])
        finally:
            os.umask(old)
        check(code == 0, f"permissions: exit {code}, {out!r}", problems)
        for name, want in ((b"secret.en.smi", 0o600), (b"shared.en.smi", 0o644), (b"group.en.smi", 0o640)):
            got = os.stat(os.path.join(private, name)).st_mode & 0o777
            check(got == want, f"permissions of {name!r}: {oct(got)}, want {oct(want)}", problems)

        # A sparse 600 MiB input fails at once as too large, without reading it.
        huge = os.path.join(work, b"huge")
        os.mkdir(huge)
        with open(os.path.join(huge, b"big.srt"), "wb") as f:
            f.write(SRT.encode())
            f.truncate(600 << 20)
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        started = time.monotonic()
        # The reason may also go to standard error; only the report is checked here.
        p = s.start(binary, ["--to=smi", os.path.join(os.fsdecode(huge), "big.srt")])
        out, _ = p.communicate(timeout=120)
        code, out = p.returncode, out.decode("utf-8")
        seconds = time.monotonic() - started
        peak_kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        check(code == 1 and f"big.srt: {TOO_LARGE}" in out, f"huge input: exit {code}, {out!r}", problems)
        check(names(huge) == [b"big.srt"], f"huge input: {names(huge)}", problems)
        check(peak_kib < 200 * 1024 or peak_kib == before, f"huge input: peak {peak_kib} KiB", problems)
        print(f"huge input: {seconds:.2f} s")
    finish(problems)


if __name__ == "__main__":
    main()
