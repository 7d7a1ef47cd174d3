#!/usr/bin/env bash
# Installs what is missing, builds build/tavrinel and converts the files in examples/ (copied
# to a scratch folder, so examples/ stays clean), then shows what was written.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "demo: installing the packages the build needs (only those missing)"
scripts/install-deps.sh --build
# The build's output is shown only when it fails; meanwhile its progress is told every 15
# seconds (the first build takes a few minutes).
echo "demo: building build/tavrinel"
log=$(mktemp)
{ scripts/configure.sh && ninja -C build tavrinel; } >"$log" 2>&1 &
builder=$!
while kill -0 "$builder" 2>/dev/null; do
  sleep 15
  step=$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -n 1 || true)
  kill -0 "$builder" 2>/dev/null && echo "demo: still building ${step:-(configuring)}"
done
if ! wait "$builder"; then
  cat "$log" >&2
  echo "demo: the build failed (its output is above)" >&2
  exit 1
fi
rm -f "$log"
echo "demo: built; converting the files of examples/ in a scratch folder"
out=$(mktemp -d)
cp examples/* "$out"
binary="$PWD/build/tavrinel"
cd "$out"
examples=(*.smi *.srt *.ass)
for target in srt smi ass vtt; do
  echo "== tavrinel /to:$target ${examples[*]}"
  "$binary" "/to:$target" "${examples[@]}" || true
done
echo
echo "== files in $out"
ls -1 "$out"
for f in "$out"/greeting.ko.srt "$out"/greeting.en.ass "$out"/greeting.ko.vtt; do
  [ -e "$f" ] || continue
  echo
  echo "== $(basename "$f")"
  cat "$f"
done
