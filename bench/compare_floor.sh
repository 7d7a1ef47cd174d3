#!/usr/bin/env bash
# Measures the program against the floor (../shared/bench/floor.cpp: read, decode, encode,
# write, no parsing) in one run, and prints every figure as a ratio to the floor:
#   - one worker (TAVRINEL_THREADS=1) to ASS, SubRip and SAMI over the generated corpus,
#     as a plain run and as a --collect run (settle wait included);
#   - two workers against one;
#   - peak memory for the batch and for one 200 MB file (with /usr/bin/time -v);
#   - one tiny file (process start) against the floor on the same file.
# Commands are interleaved round by round and the best round counts: the machine may be
# shared, and a slow round says more about the neighbours than about the program.
#
#   bench/compare_floor.sh [-g GENERATOR] [-f FLOOR_CPP] [-n FILES] [BINARY...]
#
# GENERATOR defaults to ../shared/bench/gen_corpus.py beside the repository (or beside the
# main checkout of a git worktree), FLOOR_CPP to floor.cpp next to the generator, FILES to 150 per kind.
# Each BINARY is measured in the same rounds (e.g. a build before a change and one after);
# without any, the script builds a Release binary in build-bench/.
# Environment: BENCH_DIR (work folder, default $TMPDIR/tavrinel-floor-bench; the corpus and
# the big file are kept there between runs), ROUNDS (default 3), BIG_MB (default 200; 0 skips
# the big file), TARGETS (default "ass srt smi").
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
# shared/ sits beside the clone; a git worktree finds it beside its main checkout.
main_checkout=$(dirname "$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || echo "$repo/.git")")
generator="$repo/../shared/bench/gen_corpus.py"
[ -f "$generator" ] || generator="$main_checkout/../shared/bench/gen_corpus.py"
floor_cpp=""
files=150
while getopts "g:f:n:h" opt; do
  case $opt in
    g) generator=$OPTARG ;;
    f) floor_cpp=$OPTARG ;;
    n) files=$OPTARG ;;
    *) sed -n '2,22p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ -f "$generator" ] || { echo "no corpus generator at $generator (pass -g)" >&2; exit 2; }
generator=$(realpath "$generator")
[ -n "$floor_cpp" ] || floor_cpp="$(dirname "$generator")/floor.cpp"
[ -f "$floor_cpp" ] || { echo "no floor source at $floor_cpp (pass -f)" >&2; exit 2; }

work=${BENCH_DIR:-${TMPDIR:-/tmp}/tavrinel-floor-bench}
mkdir -p "$work"
work=$(realpath "$work")

if [ ! -x /usr/bin/time ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time >/dev/null
fi

binaries=()
if [ $# -eq 0 ]; then
  cmake -S "$repo" -B "$repo/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRINEL_TESTS=OFF >/dev/null
  ninja -C "$repo/build-bench" tavrinel >/dev/null
  binaries+=("$repo/build-bench/tavrinel")
else
  for b in "$@"; do binaries+=("$(realpath "$b")"); done
fi

# The floor, rebuilt when its source changes.
if [ ! -x "$work/floor" ] || [ "$floor_cpp" -nt "$work/floor" ]; then
  g++ -O2 -o "$work/floor" "$floor_cpp"
fi

# Corpus, big file and tiny file, generated once per set of arguments (the generator is
# deterministic).
corpus="$work/corpus-$files"
[ -f "$corpus/manifest.tsv" ] || python3 "$generator" "$corpus" --files "$files" >/dev/null
big_mb=${BIG_MB:-200}
big=""
if [ "$big_mb" -gt 0 ]; then
  # About 180 bytes per cue for the first SAMI file (CP949, two languages).
  big_dir="$work/big-$big_mb"
  [ -f "$big_dir/manifest.tsv" ] || python3 "$generator" "$big_dir" --files 1 --kinds smi \
    --cues $((big_mb * 1000000 / 180)) >/dev/null
  big=$(ls "$big_dir"/smi/*.smi)
fi
tiny_dir="$work/tiny"
[ -f "$tiny_dir/manifest.tsv" ] || python3 "$generator" "$tiny_dir" --files 1 --cues 5 --kinds srt >/dev/null
tiny=$(ls "$tiny_dir"/srt/*.srt)

python3 - "$work" "$corpus" "$big" "$tiny" "${binaries[@]}" <<'PY'
import os, re, shutil, statistics, subprocess, sys, time

work, corpus, big, tiny, binaries = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
rounds = int(os.environ.get("ROUNDS", "3"))
targets = os.environ.get("TARGETS", "ass srt smi").split()
floor = os.path.join(work, "floor")
run_dir, tmp_dir = os.path.join(work, "run"), os.path.join(work, "tmp")
kinds = ("smi", "srt", "ass")
size = sum(os.path.getsize(os.path.join(corpus, k, f)) for k in kinds for f in os.listdir(os.path.join(corpus, k)))
count = sum(len(os.listdir(os.path.join(corpus, k))) for k in kinds)

def fresh_copy():
    shutil.rmtree(run_dir, ignore_errors=True)
    shutil.rmtree(tmp_dir, ignore_errors=True)
    os.makedirs(tmp_dir)
    for k in kinds:
        shutil.copytree(os.path.join(corpus, k), os.path.join(run_dir, k))
    return [os.path.join(run_dir, k, f) for k in kinds for f in sorted(os.listdir(os.path.join(corpus, k)))]

def timed(argv, env_extra=None, memory=False):
    """Wall seconds (and peak resident KiB with memory=True) of one run."""
    env = dict(os.environ, TMPDIR=tmp_dir, **(env_extra or {}))
    if memory:
        argv = ["/usr/bin/time", "-v"] + argv
    start = time.perf_counter()
    done = subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wall = time.perf_counter() - start
    if not memory:
        return wall, None
    peak = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    return wall, int(peak.group(1)) if peak else None

# Commands: (key, argv builder, env).
def program(binary, target, threads, collect):
    args = [binary] + (["--collect"] if collect else []) + ["/silent", f"/to:{target}"]
    return lambda inputs: args + inputs, {"TAVRINEL_THREADS": str(threads)}

commands = [("floor", lambda inputs: [floor] + inputs, {})]
for b, binary in enumerate(binaries):
    for target in targets:
        for threads, collect in ((1, False), (1, True), (2, False)):
            key = (b, target, threads, collect)
            commands.append((key,) + program(binary, target, threads, collect))

walls = {key: [] for key, _, _ in commands}
for r in range(rounds):
    for key, build, env in commands:
        inputs = fresh_copy()
        walls[key].append(timed(build(inputs), env)[0])
best = {key: min(v) for key, v in walls.items()}
median = {key: statistics.median(v) for key, v in walls.items()}

# Peak memory: the batch with the default worker count, to each target; the big file to ASS.
peaks = {}
for b, binary in enumerate(binaries):
    for target in targets:
        inputs = fresh_copy()
        peaks[(b, "batch", target)] = timed([binary, "/silent", f"/to:{target}"] + inputs, memory=True)[1]
if big:
    big_copy = os.path.join(work, "big-run", os.path.basename(big))
    def big_run(argv_of):
        shutil.rmtree(os.path.dirname(big_copy), ignore_errors=True)
        os.makedirs(os.path.dirname(big_copy))
        shutil.copy(big, big_copy)
        return timed(argv_of(big_copy), memory=True)
    big_floor = big_run(lambda p: [floor, p])
    for b, binary in enumerate(binaries):
        peaks[(b, "big")] = big_run(lambda p: [binary, "/silent", "/to:ass", p])
    shutil.rmtree(os.path.dirname(big_copy), ignore_errors=True)

# One tiny file: process start and the least work, 20 interleaved runs each.
tiny_copy = os.path.join(work, "tiny-run", os.path.basename(tiny))
tiny_cmds = [("floor", [floor, tiny_copy])]
for b, binary in enumerate(binaries):
    tiny_cmds.append(((b, False), [binary, "/silent", "/to:smi", tiny_copy]))
    tiny_cmds.append(((b, True), [binary, "--collect", "/silent", "/to:smi", tiny_copy]))
tiny_walls = {key: [] for key, _ in tiny_cmds}
for _ in range(20):
    for key, argv in tiny_cmds:
        shutil.rmtree(os.path.dirname(tiny_copy), ignore_errors=True)
        os.makedirs(os.path.dirname(tiny_copy))
        shutil.copy(tiny, tiny_copy)
        tiny_walls[key].append(timed(argv)[0])
tiny_med = {key: statistics.median(v) for key, v in tiny_walls.items()}
shutil.rmtree(os.path.dirname(tiny_copy), ignore_errors=True)
shutil.rmtree(run_dir, ignore_errors=True)

f = best["floor"]
load = open("/proc/loadavg").read().split()[:3]
print(f"corpus: {count} files, {size / 1e6:.1f} MB; {rounds} rounds, best round counts (median in brackets); "
      f"load average {' '.join(load)} on {os.cpu_count()} cores")
print(f"floor: {f:.3f} s ({size / f / 1e6:.0f} MB/s)  [{median['floor']:.3f} s]")
for b, binary in enumerate(binaries):
    # A plain run that takes as long as a --collect run on one tiny file still waits.
    waits = tiny_med[(b, False)] > tiny_med[(b, True)] - 0.15
    print(f"\n{binary}" + ("  (plain runs still wait for the collector: --collect not separate yet)" if waits else ""))
    for target in targets:
        one, col, two = (best[(b, target, 1, False)], best[(b, target, 1, True)], best[(b, target, 2, False)])
        mone, mcol = median[(b, target, 1, False)], median[(b, target, 1, True)]
        print(f"  to {target}: one worker {one / f:5.2f}x floor [{mone / median['floor']:.2f}x] "
              f"({size / one / 1e6:.0f} MB/s) | --collect {col / f:5.2f}x [{mcol / median['floor']:.2f}x] "
              f"| two workers {one / two:4.2f}x faster than one")
    print("  peak memory, batch (default workers): " +
          ", ".join(f"to {t} {peaks[(b, 'batch', t)] / 1024:.1f} MiB" for t in targets))
    if big:
        wall, kib = peaks[(b, "big")]
        in_mib = os.path.getsize(big) / 2**20
        print(f"  one {in_mib:.0f} MiB SAMI file to ASS: peak {kib / 1024:.0f} MiB = {kib / 1024 / in_mib:.2f}x the input "
              f"(floor {big_floor[1] / 1024:.0f} MiB); {wall:.1f} s = {wall / big_floor[0]:.2f}x the floor's {big_floor[0]:.2f} s")
    tf, tp, tc = tiny_med["floor"], tiny_med[(b, False)], tiny_med[(b, True)]
    print(f"  one tiny file to SAMI (median of 20): plain {tp * 1000:.1f} ms = floor + {(tp - tf) * 1000:.1f} ms "
          f"({tp / tf:.1f}x); --collect {tc * 1000:.1f} ms; floor {tf * 1000:.1f} ms")
PY
