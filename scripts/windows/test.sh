#!/usr/bin/env bash
# The Windows side of CI: installs what is missing (mingw-w64, Wine, Xvfb ...; PCRE2 and
# GoogleTest cross-built once into build-windows-deps/), cross-builds tavrinel.exe and the
# unit tests into build-windows/, and runs every Windows test under Wine: the unit tests, the
# tests/e2e fixture folders, deep folders, the collector with several processes, the debug
# log, the context-menu scripts and the message boxes under Xvfb (screenshots in
# build-windows/screenshots/).
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$repo/build-windows}"
start=$(date +%s)
"$repo/scripts/windows/build.sh"
cd "$build"
ctest --output-on-failure -j2 --timeout 300
echo "windows tests: $(( $(date +%s) - start )) s in all"
