#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64 into build-windows/ (tavrinel.exe and the
# unit-test program), optimised as the Linux build (-O2; the release zip gets a stripped
# copy), after installing whatever is missing (scripts/windows/setup.sh).
#   BUILD_DIR      build folder (default build-windows)
#   TAVRINEL_WIN_DEPS  cross-built PCRE2, uchardet, CLD2 and GoogleTest (default build-windows-deps)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$repo/build-windows}"
deps="${TAVRINEL_WIN_DEPS:-$repo/build-windows-deps}"
"$repo/scripts/windows/setup.sh"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  -DTAVRINEL_WIN_DEPS="$deps/prefix" >/dev/null
ninja -C "$build" -j2
echo "build: $build/tavrinel.exe"
