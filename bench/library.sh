#!/usr/bin/env bash
# Folder run against a flat argument list over one generated library (gen_library.py):
# wall time and peak memory (/usr/bin/time -v) of
#   folder   tavrinel --to srt LIBRARY            (the walk; outputs only under new names)
#   again    the same run a second time           (everything already there: writes nothing)
#   flat     tavrinel --to srt -- FILE...         (every input on the command line, through
#                                                  xargs in as few runs as the system allows)
# each on a fresh copy of the library, outputs discarded.
#
#   bench/library.sh [-f FOLDERS] [-n FILES] BINARY
#
# FOLDERS (default 2000) film folders of FILES (default 10) subtitles each. The machine is
# shared: run the full size once, develop with -f 100. Environment: BENCH_DIR (work folder,
# default $TMPDIR/tavrinel-library-bench).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folders=2000 files=10
while getopts "f:n:h" opt; do
  case $opt in
    f) folders=$OPTARG ;;
    n) files=$OPTARG ;;
    *) sed -n '2,15p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || { sed -n '2,15p' "$0"; exit 2; }
binary=$(realpath "$1")
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 2; }

work=${BENCH_DIR:-${TMPDIR:-/tmp}/tavrinel-library-bench}
rm -rf "$work"
mkdir -p "$work"
python3 "$here/gen_library.py" "$work/pristine" --folders "$folders" --files "$files"

# measure LABEL COMMAND...: one line "LABEL  seconds  peak-KiB  exit".
measure() {
  local label=$1
  shift
  /usr/bin/time -v -o "$work/time.txt" "$@" >"$work/out.txt" 2>"$work/err.txt" || true
  local wall peak code
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  code=$(sed -n 's/.*Exit status: //p' "$work/time.txt")
  printf '%-8s %10s %10s KiB  exit %s  %s\n' "$label" "$wall" "$peak" "$code" "$(tr '\n' ' ' <"$work/out.txt" | cut -c1-60)"
}

echo "library: $folders folders x $files subtitles ($((folders * files)) files), $(nproc) cores"
cp -r "$work/pristine" "$work/lib"
(cd "$work" && measure folder "$binary" --silent --to srt lib && measure again "$binary" --to srt lib)
rm -rf "$work/lib"
cp -r "$work/pristine" "$work/lib"
(cd "$work" && find lib -type f ! -name '*.mkv' ! -name '*.srt' -print0 | sort -z >"$work/list" &&
  measure flat xargs -0 -a "$work/list" "$binary" --silent --to srt --)
rm -rf "$work/lib" "$work/pristine"
