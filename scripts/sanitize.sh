#!/usr/bin/env bash
# Builds the tests with sanitizers and runs them.
#   scripts/sanitize.sh        AddressSanitizer + UndefinedBehaviorSanitizer, whole suite (build-asan/)
#   scripts/sanitize.sh tsan   ThreadSanitizer, the worker-pool and collector tests (build-tsan/)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
mode=${1:-asan}
case "$mode" in
  asan)
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRINEL_SANITIZE=address,undefined >/dev/null
    ninja -C build-asan
    cd build-asan
    # The 20-process burst is left out here: under ASan each process takes hundreds of
    # milliseconds to start, longer than the collector's settle window, so a late starter
    # rightly becomes a second collector. The burst runs in the regular suite.
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j2 --timeout 600 \
      -E collector_burst
    ;;
  tsan)
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRINEL_SANITIZE=thread >/dev/null
    ninja -C build-tsan
    cd build-tsan
    ctest --output-on-failure -j2 --timeout 600 -R 'WorkerPool|Collector|collector'
    ;;
  *)
    echo "usage: $0 [asan|tsan]" >&2
    exit 2
    ;;
esac
