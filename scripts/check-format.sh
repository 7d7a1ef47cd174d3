#!/usr/bin/env bash
# Checks that the C++ lines a change touches are formatted as .clang-format says.
#   scripts/check-format.sh [BASE]
# The change is everything since BASE (default $TAVRINEL_FORMAT_BASE, else the last commit's
# parent, HEAD~1), committed or not. Only touched lines are checked, so older code that
# predates .clang-format never fails a change. Without a base to compare with (a shallow
# clone of one commit) there is nothing to check. Fix with: git clang-format BASE
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-format
base=${1:-${TAVRINEL_FORMAT_BASE:-HEAD~1}}
if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
  echo "check-format: no commit $base to compare with; nothing checked"
  exit 0
fi
diff=$(git diff -U0 --no-color "$base" -- '*.h' '*.cpp' | clang-format-diff -p1 -style=file)
if [ -n "$diff" ]; then
  printf '%s\n' "$diff"
  echo "check-format: the lines above, changed since $base, are not formatted (git clang-format $base)" >&2
  exit 1
fi
echo "check-format: the C++ lines changed since $base are formatted"
