#!/usr/bin/env bash
# Times one batch of 200 film-size SubRip files converted to SAMI with one worker and with
# two, and prints the speed-up. Not run by ctest.
#
#   bench/workers.sh [BINARY] [FILES]      (defaults: build/tavrinel, 200)
# The corpus generator lives at $GEN_CORPUS (default /work/shared/bench/gen_corpus.py).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$here/build/tavrinel}")
files=${2:-200}
gen=${GEN_CORPUS:-/work/shared/bench/gen_corpus.py}

scratch=$(mktemp -d /tmp/tavrinel-bench-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
python3 "$gen" "$scratch/corpus" --files "$files" --kinds srt >/dev/null
echo "corpus: $files SubRip files, $(du -sh "$scratch/corpus/srt" | cut -f1)"

# One timed run in a fresh copy of the corpus (outputs never pile up), with its own TMPDIR.
run() {
  local threads=$1 work="$scratch/work-$1"
  rm -rf "$work" "$scratch/tmp"
  cp -r "$scratch/corpus/srt" "$work"
  mkdir "$scratch/tmp"
  local start end
  start=$(date +%s.%N)
  (cd "$work" && TMPDIR="$scratch/tmp" TAVRINEL_THREADS=$threads "$binary" /silent /to:smi ./*.srt) || true
  end=$(date +%s.%N)
  local outputs
  outputs=$(find "$work" -name '*.smi' | wc -l)
  [ "$outputs" -ge "$files" ] || { echo "only $outputs outputs with $threads worker(s)" >&2; exit 1; }
  rm -rf "$work"
  echo "$end - $start" | bc
}

run 1 >/dev/null  # warm the page cache
t1=$(run 1)
t2=$(run 2)
printf 'TAVRINEL_THREADS=1: %.2f s\nTAVRINEL_THREADS=2: %.2f s\nratio (1 worker / 2 workers): %.2f\n' \
  "$t1" "$t2" "$(echo "$t1 / $t2" | bc -l)"
