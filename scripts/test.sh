#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test.
#   scripts/test.sh           keeps an existing build/ (an incremental build)
#   scripts/test.sh --clean   builds from scratch
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") ;;
  --clean) rm -rf build ;;
  *) echo "usage: $0 [--clean]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
ninja -C build
cd build
ctest --output-on-failure -j2 --timeout 300
