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
# Every package the tests need is installed, so that no test skips for want of a tool.
scripts/install-deps.sh
scripts/configure.sh
ninja -C build
cd build
ctest --output-on-failure -j2 --timeout 300
