#!/usr/bin/env bash
# Configures build/ the one way every script builds it (demo, tests, CI), so that a script run
# after another builds only what changed instead of everything under other flags.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRINEL_WERROR=ON "$@"
