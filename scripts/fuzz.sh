#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs one of them.
#   scripts/fuzz.sh TARGET [SECONDS=600] [extra libFuzzer flags]
# TARGET is convert, clean, probe or names. New inputs go to build-fuzz/corpus/TARGET; the
# committed seeds stay untouched. A crash leaves its input in build-fuzz/ (crash-*, timeout-*);
# copy it into fuzz/regressions/TARGET/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-600}
shift $(( $# > 1 ? 2 : 1 ))
scripts/install-deps.sh
# Debian's default clang and its matching sanitizer and libFuzzer runtimes.
scripts/install-deps.sh clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRINEL_FUZZ=ON -DTAVRINEL_TESTS=OFF >/dev/null
ninja -C build-fuzz "${target}_fuzzer"
mkdir -p "build-fuzz/corpus/$target"
cd build-fuzz
"./${target}_fuzzer" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=4096 -max_len=200000 \
  -print_final_stats=1 "$@" "corpus/$target" "../fuzz/corpus/$target" "../fuzz/regressions/$target"
