#!/usr/bin/env bash
# Installs what is missing, builds build/tavrinel and converts the files in examples/ (copied
# to a scratch folder, so examples/ stays clean), then shows what was written.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The build's output is shown only when it fails.
log=$(mktemp)
if ! { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo && ninja -C build tavrinel; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "demo: the build failed (its output is above)" >&2
  exit 1
fi
rm -f "$log"
out=$(mktemp -d)
cp examples/* "$out"
binary="$PWD/build/tavrinel"
cd "$out"
examples=(*.smi *.srt *.ass)
for target in srt smi ass; do
  echo "== tavrinel /to:$target ${examples[*]}"
  "$binary" "/to:$target" "${examples[@]}" || true
done
echo
echo "== files in $out"
ls -1 "$out"
for f in "$out"/greeting.ko.srt "$out"/greeting.en.ass; do
  [ -e "$f" ] || continue
  echo
  echo "== $(basename "$f")"
  cat "$f"
done
