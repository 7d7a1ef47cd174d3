#!/usr/bin/env bash
# Times one batch of 200 film-size SubRip files converted to SAMI with one worker and with
# two, and prints the speed-up. Not run by ctest.
#
#   bench/workers.sh [BINARY] [FILES] [GENERATOR]   (defaults: build/tavrinel, 200,
#                                                    ../shared/bench/gen_corpus.py beside the repository)
# GEN_CORPUS: the corpus generator, when not given as an argument;
# ROUNDS: timed runs per worker count, the best one counts (default 3).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$here/build/tavrinel}")
files=${2:-200}
main_checkout=$(dirname "$(git -C "$here" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || echo "$here/.git")")
gen="$here/../shared/bench/gen_corpus.py"
[ -f "$gen" ] || gen="$main_checkout/../shared/bench/gen_corpus.py"
gen=${3:-${GEN_CORPUS:-$gen}}
rounds=${ROUNDS:-3}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavrinel-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
python3 "$gen" "$scratch/corpus" --files "$files" --kinds srt >/dev/null
echo "corpus: $files SubRip files, $(du -sh "$scratch/corpus/srt" | cut -f1)"

# One run in a fresh copy of the corpus (outputs never pile up) with its own TMPDIR; appends
# "workers real cpu" to the results. Both times include the collector's settle wait (at
# least 0.35 s of sleep, no CPU).
run() {
  local threads=$1 work="$scratch/work"
  rm -rf "$work" "$scratch/tmp"
  cp -r "$scratch/corpus/srt" "$work"
  mkdir "$scratch/tmp"
  local TIMEFORMAT='%R %U %S' times
  times=$( { time (cd "$work" && TMPDIR="$scratch/tmp" TAVRINEL_THREADS=$threads \
                   "$binary" /silent /to:smi ./*.srt >/dev/null || true) ; } 2>&1 )
  local outputs
  outputs=$(find "$work" -name '*.smi' | wc -l)
  if [ "$outputs" -lt "$files" ]; then
    echo "only $outputs outputs with $threads worker(s)" >&2
    exit 1
  fi
  echo "$threads $times" | awk '{ print $1, $2, $3 + $4 }' >>"$scratch/results"
}

run 1 && rm "$scratch/results"  # warm the page cache
# Interleaved rounds, the best of each kept: the machine may be shared, and a slow round
# says more about the neighbours than about the program.
for _ in $(seq "$rounds"); do
  run 1
  run 2
done
awk '
  { if (!($1 in best) || $2 < best[$1]) { best[$1] = $2; cpu[$1] = $3 } }
  END {
    printf "TAVRINEL_THREADS=1: %.2f s (cpu %.2f s)\n", best[1], cpu[1]
    printf "TAVRINEL_THREADS=2: %.2f s (cpu %.2f s)\n", best[2], cpu[2]
    printf "ratio (1 worker / 2 workers): %.2f\n", best[1] / best[2]
  }' "$scratch/results"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
