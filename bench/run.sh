#!/usr/bin/env bash
# Times tavrinel on a generated film-size corpus against the floor (read, decode, encode,
# write: no parsing), one worker and two, for each target, and prints MB/s, ratios and peak
# memory. Run from anywhere:
#   bench/run.sh [FILES_PER_KIND=100] [CUES=1500]
# Work folder: $BENCH_DIR (default /tmp/tavrinel-bench).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
files=${1:-100}
cues=${2:-1500}
work=${BENCH_DIR:-/tmp/tavrinel-bench}
generator="$repo/../shared/bench/gen_corpus.py"

"$repo/scripts/install-deps.sh"
"$repo/scripts/install-deps.sh" hyperfine time libbenchmark-dev

cmake -S "$repo" -B "$repo/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRINEL_TESTS=OFF \
  -DTAVRINEL_BENCH=ON >/dev/null
ninja -C "$repo/build-bench" >/dev/null
bin="$repo/build-bench"

rm -rf "$work"
mkdir -p "$work/tmp"
python3 "$generator" "$work/in" --files "$files" --cues "$cues" >/dev/null
export TMPDIR="$work/tmp"
inputs="$work/run/smi/* $work/run/srt/* $work/run/ass/*"
prepare="rm -rf $work/run && cp -r $work/in $work/run && mkdir -p $work/run/out"

# A/B in turn: hyperfine runs the three commands of one target one after another.
for target in ${TARGETS:-ass srt smi}; do
  hyperfine -i --warmup 1 --runs "${RUNS:-5}" --prepare "$prepare" --export-json "$work/$target.json" --style basic \
    -n floor "$bin/tavrinel_floor $work/run/out $inputs" \
    -n one-worker "TAVRINEL_THREADS=1 $bin/tavrinel /silent /to:$target $inputs" \
    -n two-workers "TAVRINEL_THREADS=2 $bin/tavrinel /silent /to:$target $inputs" >/dev/null
done

eval "$prepare"
peak_batch=$( { TAVRINEL_THREADS=1 /usr/bin/time -v sh -c "$bin/tavrinel /silent /to:ass $inputs" >/dev/null; } 2>&1 \
  | awk -F': ' '/Maximum resident/ {print $2}' || true)
mkdir -p "$work/tiny"
python3 "$generator" "$work/tiny" --files 1 --cues 5 --kinds srt >/dev/null
tiny=$(ls "$work"/tiny/srt/*)
hyperfine --warmup 2 --runs 10 --export-json "$work/tiny.json" --style basic \
  --prepare "rm -f $work/tiny/srt/*.smi" "$bin/tavrinel /silent /to:smi $tiny" >/dev/null 2>&1 || true

python3 - "$work" "$peak_batch" <<'PY'
import glob, json, os, sys
work, peak = sys.argv[1], sys.argv[2]
size = sum(os.path.getsize(p) for kind in ("smi", "srt", "ass") for p in glob.glob(f"{work}/in/{kind}/*"))
print(f"corpus: {size / 1e6:.1f} MB in {len(glob.glob(work + '/in/*/*.*'))} files")
for target in os.environ.get("TARGETS", "ass srt smi").split():
    runs = {r["command"]: r for r in json.load(open(f"{work}/{target}.json"))["results"]}
    floor, one, two = runs["floor"]["mean"], runs["one-worker"]["mean"], runs["two-workers"]["mean"]
    print(f"to {target}: floor {size/floor/1e6:6.1f} MB/s | one worker {size/one/1e6:6.1f} MB/s "
          f"({one/floor:.2f}x floor) | two workers {size/two/1e6:6.1f} MB/s ({one/two:.2f}x one)")
print(f"peak memory, whole corpus to ASS, one worker: {int(peak)/1024:.1f} MiB")
try:
    tiny = json.load(open(f"{work}/tiny.json"))["results"][0]["mean"]
    print(f"one tiny file: {tiny*1000:.0f} ms (settle wait 350 ms included)")
except Exception:
    pass
PY
