#!/usr/bin/env python3
"""Builds and measures the real-file corpus of legacy encodings.

build SRC OUT: turns the test texts of uchardet's source package (SRC = its test/ folder)
into SubRip files, one cue per line, keeping the original bytes of every line (files with a
byte-order mark are decoded and encoded again with their mark); SAMI files are copied as
they are. Writes OUT/SOURCES.tsv.

measure PROGRAM OUT: converts every file with PROGRAM (SubRip to SAMI, SAMI to SubRip) in a
scratch folder and counts the files whose every line comes out right (no U+FFFD) and whose
output is named with the expected language code.
"""
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

MARKED = {"utf-16.be": ("utf-16-be", b"\xfe\xff"), "utf-16.le": ("utf-16-le", b"\xff\xfe"),
          "utf-32.le": ("utf-32-le", b"\xff\xfe\x00\x00"), "utf-32.be": ("utf-32-be", b"\x00\x00\xfe\xff")}
ICONV = {"ibm852": "CP852", "ibm855": "CP855", "ibm866": "CP866", "mac-centraleurope": "MAC-CENTRALEUROPE",
         "mac-cyrillic": "MAC-CYRILLIC", "uhc": "CP949", "ascii": "ASCII"}
# Languages the program names (others are expected without a language segment).
NAMED = {"ar", "bg", "cs", "da", "de", "el", "en", "eo", "es", "et", "fi", "fr", "ga", "he", "hr", "hu", "it",
         "ja", "ko", "lt", "lv", "pl", "pt", "ro", "ru", "sk", "sl", "sv", "th", "tr", "vi", "zh"}
SOURCE = "https://gitlab.freedesktop.org/uchardet/uchardet/-/tree/v0.0.7/test"
# Files whose text is not in the language of their folder.
LANGUAGE = {"fr/utf-16.be": "en"}


def iconv_decode(data, charset):
    name = ICONV.get(charset, charset.upper())
    out = subprocess.run(["iconv", "-f", name, "-t", "UTF-8"], input=data, capture_output=True)
    return out.stdout.decode("utf-8") if out.returncode == 0 else None


def srt(lines, newline):
    blocks = []
    for i, line in enumerate(lines):
        times = f"00:{i * 2 // 60:02d}:{i * 2 % 60:02d},000 --> 00:{i * 2 // 60:02d}:{i * 2 % 60 + 1:02d},500"
        blocks.append(f"{i + 1}\r\n{times}\r\n".encode("ascii") if newline is None else f"{i + 1}\n{times}\n")
        blocks.append(line + (b"\r\n\r\n" if newline is None else "\n\n"))
    return (b"" if newline is None else "").join(blocks)


def build(src, out):
    rows = []
    for lang in sorted(os.listdir(src)):
        folder = os.path.join(src, lang)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            charset, ext = os.path.splitext(name)
            data = open(os.path.join(folder, name), "rb").read()
            if charset == "utf-8" or lang == "ja" and charset.startswith("utf-16"):
                continue  # UTF-8 and UTF-16 without a mark decode the same before and after
            target = f"{lang}-{charset}"
            if ext == ".smi":
                shutil.copy(os.path.join(folder, name), os.path.join(out, target + ".smi"))
                enc, how = charset, "copied as is"
                rows.append((target + ".smi", f"{SOURCE}/{lang}/{name}", enc, lang, how))
                continue
            if name in MARKED:
                codec, mark = MARKED[name]
                text = data[len(mark):].decode(codec)
                lines = [l.strip() for l in text.splitlines() if l.strip()]
                body = mark + srt(lines, "\n").encode(codec)
                enc, how = codec.replace("-be", " BE").replace("-le", " LE").upper() + " with mark", \
                    "lines decoded, made into SubRip cues, encoded again with the mark"
            else:
                lines = [l.rstrip(b"\r").strip() for l in data.split(b"\n") if l.strip()]
                body = srt(lines, None)
                enc, how = charset.upper(), "original bytes of each line made into SubRip cues"
            open(os.path.join(out, target + ".srt"), "wb").write(body)
            rows.append((target + ".srt", f"{SOURCE}/{lang}/{name}", enc, LANGUAGE.get(f"{lang}/{name}", lang), how))
    with open(os.path.join(out, "SOURCES.tsv"), "w") as f:
        f.write("file\torigin\tencoding\tlanguage\thow obtained\n")
        for row in rows:
            f.write("\t".join(row) + "\n")


def normal(text, markup=True):
    if markup:
        text = html.unescape(re.sub(r"<[^>]*>", " ", text))
    return re.sub(r"\s+", " ", unicodedata.normalize("NFC", text)).strip()


def expected_lines(path, charset):
    data = open(path, "rb").read()
    text = None
    for name, (codec, mark) in MARKED.items():
        if data.startswith(mark) and charset.endswith("with mark"):
            text = data[len(mark):].decode(codec)
    if text is None:
        text = iconv_decode(data, charset.lower())
    if text is None:
        return None
    if path.endswith(".smi"):
        return [normal(m) for m in re.findall(r"<P[^>]*>([^<\r\n]*)", text, re.I) if m.strip()]
    return [normal(b.split("\n", 2)[2], False) for b in text.replace("\r", "").split("\n\n") if b.count("\n") >= 2]


def measure(program, out):
    rows = [l.rstrip("\n").split("\t") for l in open(os.path.join(out, "SOURCES.tsv"))][1:]
    decoded = named = 0
    for file, _, enc, lang, _ in rows:
        want = expected_lines(os.path.join(out, file), enc)
        with tempfile.TemporaryDirectory() as tmp:
            shutil.copy(os.path.join(out, file), tmp)
            to = "srt" if file.endswith(".smi") else "smi"
            env = dict(os.environ, TMPDIR=tmp)
            run = subprocess.run([program, f"--to={to}", "--silent", os.path.join(tmp, file)], capture_output=True, env=env)
            outs = [n for n in os.listdir(tmp) if n != file and not n.startswith("tavrinel")]
            text = "".join(open(os.path.join(tmp, n), encoding="utf-8-sig").read() for n in outs)
            got = normal(text)
            ok = run.returncode == 0 and bool(outs) and "\ufffd" not in text and want is not None and \
                all(w in got for w in want)
            segs = sorted({n.split(".")[-2] if n.count(".") >= 2 else "" for n in outs})
            code = ",".join(segs)
            expect = lang if lang in NAMED else ""
            right = ok and code == expect
            decoded += ok
            named += right
            failed = "failed" if run.returncode != 0 and not outs else "WRONG"
            print(f"{file}\t{'decoded' if ok else failed}\t{code or '-'}\t{'named' if right else 'misnamed'}")
    print(f"decoded right: {decoded}/{len(rows)}; decoded and named right: {named}/{len(rows)}")


if __name__ == "__main__":
    {"build": build, "measure": measure}[sys.argv[1]](sys.argv[2], sys.argv[3])
