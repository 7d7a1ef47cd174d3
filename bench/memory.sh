#!/usr/bin/env bash
# Peak memory of one big input, as a multiple of its size, for each binary and target:
#   - a generated SubRip film stretched to MB megabytes (Korean UTF-8 dialogue);
#   - a SubRip file of one cue whose single line fills MB megabytes (ASCII: two bytes per
#     character once decoded, the worst case for a UTF-16 program).
# Peak is the maximum resident set size (/usr/bin/time -v) of a plain run, one worker.
#
#   bench/memory.sh [-g GENERATOR] [-m MB] BINARY...
#
# GENERATOR defaults to ../shared/bench/gen_corpus.py beside the repository (or beside the
# main checkout of a git worktree); MB defaults to 200. Environment: BENCH_DIR (work folder,
# default $TMPDIR/tavrinel-memory-bench; the inputs are kept there between runs), TARGETS
# (default "ass srt smi vtt").
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
main_checkout=$(dirname "$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || echo "$repo/.git")")
generator="$repo/../shared/bench/gen_corpus.py"
[ -f "$generator" ] || generator="$main_checkout/../shared/bench/gen_corpus.py"
mb=200
while getopts "g:m:h" opt; do
  case $opt in
    g) generator=$OPTARG ;;
    m) mb=$OPTARG ;;
    *) sed -n '2,13p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { sed -n '2,13p' "$0"; exit 2; }
[ -f "$generator" ] || { echo "no corpus generator at $generator (pass -g)" >&2; exit 2; }
if [ ! -x /usr/bin/time ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time >/dev/null
fi

work=${BENCH_DIR:-${TMPDIR:-/tmp}/tavrinel-memory-bench}
mkdir -p "$work"
work=$(realpath "$work")

# About 71 bytes a cue in the generator's SubRip films.
films="$work/films-$mb"
[ -f "$films/manifest.tsv" ] || python3 "$generator" "$films" --files 1 --kinds srt \
  --cues $((mb * 1000000 / 71)) >/dev/null
film=$(ls "$films"/srt/*.srt | head -1)
line="$work/line-$mb.srt"
[ -f "$line" ] || python3 - "$line" "$mb" <<'PY'
import sys
path, mb = sys.argv[1], int(sys.argv[2])
with open(path, "w", encoding="ascii", newline="\n") as f:
    f.write("1\n00:00:01,000 --> 00:00:02,000\n")
    f.write("a" * (mb * 1000000 - 40))
    f.write("\n")
PY

# The runs' own folder, so that two benchmarks sharing BENCH_DIR (and its inputs) do not meet.
scratch=$(mktemp -d "$work/run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

printf '%-12s %-6s %-6s %10s %8s\n' input target binary "peak MiB" "x size"
for input in "$film" "$line"; do
  kind=film; [ "$input" = "$line" ] && kind=one-line
  size=$(stat -c %s "$input")
  for target in ${TARGETS:-ass srt smi vtt}; do
    n=0
    for bin in "$@"; do
      n=$((n + 1))
      run="$scratch/run"
      rm -rf "$run" && mkdir -p "$run" && { ln "$input" "$run/input.srt" 2>/dev/null || cp "$input" "$run/input.srt"; }
      TAVRINEL_THREADS=1 /usr/bin/time -o "$scratch/peak" -f %M "$bin" /silent "/to:$target" "$run/input.srt" >/dev/null 2>&1 || true
      kb=$(tail -1 "$scratch/peak")
      awk -v i="$kind" -v t="$target" -v b="#$n" -v kb="$kb" -v s="$size" \
        'BEGIN { printf "%-12s %-6s %-6s %10.0f %8.2f\n", i, t, b, kb / 1024, kb * 1024 / s }'
    done
  done
done
