#!/usr/bin/env python3
"""Stress: 8 workers convert 50 inputs whose outputs all want the same name.

The same subtitle is passed 50 times (and, in a second round, 50 copies whose stems differ only
in a language segment), so every worker races for "movie.en.smi". Every output must be a
distinct file holding the whole document, no input may change and nothing may be replaced.
  tests/stress/same_output_name.py BUILD/tavrinel [ROUNDS=20]
"""
import hashlib
import os
import subprocess
import sys
import tempfile

DOC = "".join(f"{i}\r\n00:{i // 60:02d}:{i % 60:02d},000 --> 00:{i // 60:02d}:{i % 60:02d},500\r\n"
              f"Line number {i} of the film\r\n\r\n" for i in range(1, 400))


def one_round(binary, names):
    with tempfile.TemporaryDirectory() as work:
        tmp = os.path.join(work, "tmp")
        os.mkdir(tmp)
        for name in set(names):
            with open(os.path.join(work, name), "w", encoding="utf-8") as f:
                f.write(DOC)
        before = {n: hashlib.sha256(open(os.path.join(work, n), "rb").read()).hexdigest() for n in set(names)}
        env = dict(os.environ, TMPDIR=tmp, TAVRINEL_THREADS="8")
        run = subprocess.run([binary, "/to:smi"] + names, cwd=work, env=env, capture_output=True, timeout=300)
        out = run.stdout.decode()
        assert run.returncode == 0 and out == f"성공: {len(names)}개\n", out
        for n, digest in before.items():
            assert hashlib.sha256(open(os.path.join(work, n), "rb").read()).hexdigest() == digest, n
        outputs = [f for f in os.listdir(work) if f.endswith(".smi")]
        assert len(outputs) == len(names), (len(outputs), sorted(outputs))
        first = open(os.path.join(work, outputs[0]), "rb").read()
        for f in outputs:
            assert open(os.path.join(work, f), "rb").read() == first, f


def main():
    binary = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    for r in range(rounds):
        one_round(binary, ["movie.srt"] * 50)
        one_round(binary, [f"movie{'.ko' * (i % 2)}{'.en' * (i % 3)}.srt" for i in range(6)] * 8 + ["movie.srt"] * 2)
        print(f"round {r + 1}/{rounds} ok", flush=True)


if __name__ == "__main__":
    main()
