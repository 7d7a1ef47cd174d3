#!/usr/bin/env bash
# Converts the same inputs with two builds of the program, to every target, and reports any
# output that differs: the before/after check for changes that must keep every output byte.
#   scripts/compare-outputs.sh OLD_BINARY NEW_BINARY INPUT_FOLDER...
# Without folders it uses the whole-program fixtures' inputs.
set -euo pipefail
old=$(realpath "$1"); new=$(realpath "$2"); shift 2
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- "$top"/tests/e2e/cases/*/input
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
status=0
for target in srt smi ass vtt; do
  for side in old new; do
    mkdir -p "$work/$side/$target"
    i=0
    for folder in "$@"; do
      i=$((i + 1)); cp -r "$folder" "$work/$side/$target/$i"
    done
    bin=$old; [ "$side" = new ] && bin=$new
    # One worker: two inputs that want one output name take it in argument order, not in the
    # order the workers happen to finish.
    find "$work/$side/$target" -type f \( -iname '*.smi' -o -iname '*.sami' -o -iname '*.srt' -o -iname '*.ass' -o -iname '*.ssa' -o -iname '*.vtt' \) -print0 |
      sort -z | TMPDIR="$work" TAVRINEL_THREADS=1 xargs -0 -r "$bin" "/to:$target" /silent >"$work/$side/$target.out" 2>/dev/null || true
  done
  if ! diff -r "$work/old/$target" "$work/new/$target" >"$work/diff.txt"; then
    echo "to:$target: outputs differ"; head -20 "$work/diff.txt"; status=1
  fi
done
count=$(find "$work/new" -type f | wc -l)
[ $status -eq 0 ] && echo "identical: $count files compared"
exit $status
