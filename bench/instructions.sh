#!/usr/bin/env bash
# Counts the instructions the program executes against the floor (../shared/bench/floor.cpp:
# read, decode, encode, write, no parsing) on the same generated films, one worker, to each
# target, with valgrind's callgrind: unlike wall time, the count does not move with the
# machine's load, so one run is enough.
#
#   bench/instructions.sh [-g GENERATOR] [-f FLOOR_CPP] [-n FILES] [BINARY...]
#
# GENERATOR defaults to ../shared/bench/gen_corpus.py beside the repository (or beside the main
# checkout of a git worktree), FLOOR_CPP to floor.cpp next to it, FILES to 5 per kind (15
# films). Each BINARY is counted (e.g. a build before a change and one after); without any, a
# Release binary is built in build-bench/. Environment: BENCH_DIR (work folder, default
# $TMPDIR/tavrinel-instructions), TARGETS (default "ass srt smi vtt").
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
main_checkout=$(dirname "$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || echo "$repo/.git")")
generator="$repo/../shared/bench/gen_corpus.py"
[ -f "$generator" ] || generator="$main_checkout/../shared/bench/gen_corpus.py"
floor_cpp=""
files=5
while getopts "g:f:n:h" opt; do
  case $opt in
    g) generator=$OPTARG ;;
    f) floor_cpp=$OPTARG ;;
    n) files=$OPTARG ;;
    *) sed -n '2,14p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ -f "$generator" ] || { echo "no corpus generator at $generator (pass -g)" >&2; exit 2; }
generator=$(realpath "$generator")
[ -n "$floor_cpp" ] || floor_cpp="$(dirname "$generator")/floor.cpp"
[ -f "$floor_cpp" ] || { echo "no floor source at $floor_cpp (pass -f)" >&2; exit 2; }
"$repo/scripts/install-deps.sh" valgrind g++ python3

work=${BENCH_DIR:-${TMPDIR:-/tmp}/tavrinel-instructions}
mkdir -p "$work"
work=$(realpath "$work")

binaries=()
if [ $# -eq 0 ]; then
  cmake -S "$repo" -B "$repo/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRINEL_TESTS=OFF >/dev/null
  ninja -C "$repo/build-bench" tavrinel >/dev/null
  binaries+=("$repo/build-bench/tavrinel")
else
  for b in "$@"; do binaries+=("$(realpath "$b")"); done
fi
if [ ! -x "$work/floor" ] || [ "$floor_cpp" -nt "$work/floor" ]; then
  g++ -O2 -o "$work/floor" "$floor_cpp"
fi
corpus="$work/corpus-$files"
[ -f "$corpus/manifest.tsv" ] || python3 "$generator" "$corpus" --files "$files" >/dev/null

# Instructions of one command on a fresh copy of the corpus (outputs never meet old outputs).
count() {
  rm -rf "$work/run" "$work/tmp"
  mkdir -p "$work/tmp"
  cp -r "$corpus" "$work/run"
  local inputs=()
  mapfile -d '' inputs < <(find "$work/run" -type f \( -name '*.smi' -o -name '*.srt' -o -name '*.ass' \) -print0 | sort -z)
  TMPDIR="$work/tmp" TAVRINEL_THREADS=1 valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$@" "${inputs[@]}" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

floor=$(count "$work/floor")
echo "corpus: $(find "$corpus" -type f ! -name manifest.tsv | wc -l) files, $(du -sb --exclude=manifest.tsv "$corpus" | cut -f1) bytes"
printf 'floor: %d M instructions\n' $((floor / 1000000))
for binary in "${binaries[@]}"; do
  echo "$binary"
  for target in ${TARGETS:-ass srt smi vtt}; do
    n=$(count "$binary" /silent "/to:$target")
    python3 -c "import sys; n, f = int(sys.argv[1]), int(sys.argv[2]); print(f'  to {sys.argv[3]}: {n / 1e6:.0f} M = {n / f:.2f}x the floor')" "$n" "$floor" "$target"
  done
done
rm -rf "$work/run" "$work/tmp"
