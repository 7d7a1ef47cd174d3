#!/usr/bin/env bash
# Builds the Windows release zip: cross-builds tavrinel.exe (scripts/windows/build.sh, which
# installs whatever is missing) and packs it, stripped, with the context-menu install and
# uninstall scripts, the README and the licence texts of what is linked in.
#   scripts/windows/release.sh   ->  build-windows/tavrinel-windows-x64.zip
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$repo/build-windows}"
deps="${TAVRINEL_WIN_DEPS:-$repo/build-windows-deps}"
"$repo/scripts/windows/build.sh"

stage="$build/release/Tavrinel"
rm -rf "$build/release"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/tavrinel.exe" "$build/tavrinel.exe"
cp "$repo/packaging/windows/install.cmd" "$repo/packaging/windows/uninstall.cmd" "$stage/"
pcre_src=$(ls -d "$deps"/pcre2-[0-9]*/ | sort -V | tail -1)
cp "$pcre_src/LICENCE" "$stage/LICENCE-PCRE2.txt"
uchardet_src=$(ls -d "$deps"/uchardet-[0-9]*/ | sort -V | tail -1)
cp "$uchardet_src/COPYING" "$stage/LICENCE-uchardet.txt"
cld2_src=$(ls -d "$deps"/CLD2Owners-cld2-*/ | tail -1)
cp "$cld2_src/LICENSE" "$stage/LICENCE-CLD2.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/COPYRIGHT-mingw-w64.txt"
cp "$repo/packaging/windows/README.txt" "$stage/README.txt"

zip="$build/tavrinel-windows-x64.zip"
python3 - "$stage" "$zip" <<'PY'
import os, sys, zipfile
stage, out = sys.argv[1], sys.argv[2]
folder = os.path.basename(stage)
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    for name in sorted(os.listdir(stage)):
        with open(os.path.join(stage, name), "rb") as f:
            data = f.read()
        if name.endswith((".txt", ".cmd")):
            # Windows line ends; the README gets a byte-order mark so that any Notepad
            # shows its Korean text.
            data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
            if name == "README.txt" and not data.startswith(b"\xef\xbb\xbf"):
                data = b"\xef\xbb\xbf" + data
        info = zipfile.ZipInfo(f"{folder}/{name}", date_time=(2024, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        z.writestr(info, data)
PY
echo "release: $zip"
unzip -l "$zip" 2>/dev/null || python3 -m zipfile -l "$zip"
