#!/usr/bin/env bash
# Compares the benchmarks of the working tree with those of a reference commit on this machine:
# builds both (Release; the reference in a git worktree of its own in a temporary directory),
# runs each program's pair interleaved on the same cores, and prints every benchmark's median
# time at the reference and here with their ratio, flagging those more than 25 % slower.
#
#   bench/vergleiche.sh [-k CORES] [-r ROUNDS] [-g PERCENT] [-c] [-j JOBS] REF [PROGRAM...] [-- ARGS]
#
#   -k  the cores both sides run on (taskset list; default the last two cores)
#   -r  rounds per program (default 3): reference and working tree in turn, the order swapped
#       every round, so that a load coming or going meets both alike
#   -g  the slowdown in percent that is flagged (default 25)
#   -c  compare CPU time instead of wall time (for a machine busy with other work; wrong for
#       the benchmarks that wait on threads, a line or a GL server)
#   -j  build jobs (default 4)
#   PROGRAM  benchmark programs to build and run (bench_nc, nc, ...; default all both sides have)
#   ARGS     handed to every program (e.g. --benchmark_filter=Haupt)
#
# Timings on a shared machine are noise beside a regression of a few percent: the script is a
# tool for a person, no test step. It prints the machine's load before and after; a run under
# heavy load says little, and a flagged benchmark is worth a second run of that program alone.
# Ends with 1 when a benchmark was flagged, 2 on a build or usage error.
set -euo pipefail

quelle=$(cd "$(dirname "$0")/.." && pwd)
kerne=""
runden=3
grenze=25
zeit=real_time
jobs=4
while getopts "k:r:g:cj:h" opt; do
  case $opt in
    k) kerne=$OPTARG ;;
    r) runden=$OPTARG ;;
    g) grenze=$OPTARG ;;
    c) zeit=cpu_time ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ]; then
  echo "usage: bench/vergleiche.sh [-k CORES] [-r ROUNDS] [-g PERCENT] [-c] [-j JOBS] REF [PROGRAM...] [-- ARGS]" >&2
  exit 2
fi
ref=$1
shift
programme=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  p=$1
  [[ $p == bench_* ]] || p=bench_$p
  programme+=("$p")
  shift
done
[ "${1:-}" = "--" ] && shift
argumente=("$@")
if [ -z "$kerne" ]; then
  n=$(nproc)
  if [ "$n" -ge 2 ]; then kerne="$((n - 2)),$((n - 1))"; else kerne=0; fi
fi
refcommit=$(git -C "$quelle" rev-parse --verify "$ref^{commit}") || { echo "no commit: $ref" >&2; exit 2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kerv_vergleich.XXXXXX")
xvfb_pid=""
aufraeumen() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  git -C "$quelle" worktree remove --force "$tmp/ref" 2>/dev/null || true
  rm -rf "$tmp"
}
trap aufraeumen EXIT

echo "reference $ref ($(git -C "$quelle" log -1 --format='%h %s' "$refcommit"))"
echo "working tree $quelle ($(git -C "$quelle" log -1 --format='%h' HEAD)$(git -C "$quelle" diff --quiet HEAD || echo ', changed'))"
git -C "$quelle" worktree add --quiet --detach "$tmp/ref" "$refcommit"

# baue_konfiguration <source tree> <build dir>: configures a Release build of the benchmarks. The tests are
# configured too (nothing of them is built): benchmarks of older commits take fixtures from the
# tests' support library, which those commits only define there.
baue_konfiguration() {
  local baum=$1 dir=$2
  CCACHE_BASEDIR=$baum cmake -S "$baum" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKERV_TESTS=ON -DKERV_BENCH=ON >"$dir.konfiguration.log" 2>&1 ||
    { cat "$dir.konfiguration.log" >&2; echo "configuring $baum failed" >&2; exit 2; }
}
ziele() {
  ninja -C "$1" -t targets all | sed -nE 's/^(bench_[A-Za-z0-9_]+): phony$/\1/p' | sort -u
}
neu_build=$quelle/build/vergleich
ref_build=$tmp/ref-build
mkdir -p "$neu_build"
baue_konfiguration "$quelle" "$neu_build"
baue_konfiguration "$tmp/ref" "$ref_build"

ziele "$ref_build" >"$tmp/ziele.ref"
ziele "$neu_build" >"$tmp/ziele.neu"
if [ ${#programme[@]} -eq 0 ]; then
  mapfile -t programme < <(comm -12 "$tmp/ziele.ref" "$tmp/ziele.neu")
  nur_ref=$(comm -23 "$tmp/ziele.ref" "$tmp/ziele.neu" | tr '\n' ' ')
  nur_neu=$(comm -13 "$tmp/ziele.ref" "$tmp/ziele.neu" | tr '\n' ' ')
  [ -n "$nur_ref" ] && echo "only at the reference: $nur_ref"
  [ -n "$nur_neu" ] && echo "only in the working tree: $nur_neu"
else
  for p in "${programme[@]}"; do
    for seite in ref neu; do
      grep -qx "$p" "$tmp/ziele.$seite" || { echo "$p: no such benchmark ($seite)" >&2; exit 2; }
    done
  done
fi

# A program that does not build on one side is left out, the others still compare.
gebaut=()
for p in "${programme[@]}"; do
  ok=1
  for dir in "$ref_build" "$neu_build"; do
    baum=$([ "$dir" = "$ref_build" ] && echo "$tmp/ref" || echo "$quelle")
    if ! CCACHE_BASEDIR=$baum cmake --build "$dir" -j "$jobs" --target "$p" >"$tmp/bau.log" 2>&1; then
      echo "$p does not build in $dir:" >&2
      grep -E 'error|Error' "$tmp/bau.log" | head -n 5 >&2
      ok=0
    fi
  done
  [ $ok -eq 1 ] && gebaut+=("$p")
done

# One virtual X server for the GL benchmarks, on the same cores; Mesa's software renderer, as the
# GL tests use it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
taskset -pc "$kerne" "$xvfb_pid" >/dev/null
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
DISPLAY=:$(head -n 1 "$tmp/display")
export DISPLAY
export LIBGL_ALWAYS_SOFTWARE=1

echo "cores $kerne, $runden rounds, $zeit; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
mkdir -p "$tmp/ergebnisse"
for p in "${gebaut[@]}"; do
  echo "running $p"
  for r in $(seq "$runden"); do
    seiten=(ref neu)
    [ $((r % 2)) -eq 0 ] && seiten=(neu ref)
    for seite in "${seiten[@]}"; do
      dir=$([ "$seite" = ref ] && echo "$ref_build" || echo "$neu_build")
      aus=$tmp/ergebnisse/$p.$seite.$r.json
      (cd "$tmp" && taskset -c "$kerne" "$dir/bin/$p" --benchmark_out="$aus" --benchmark_out_format=json \
        "${argumente[@]}" >"$tmp/lauf.log" 2>&1) ||
        echo "  $p ($seite, round $r) ended with an error: $(tail -n 1 "$tmp/lauf.log")"
    done
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$tmp/ergebnisse" "$zeit" "$grenze" <<'PY'
import json, os, statistics, sys

verzeichnis, zeit, grenze = sys.argv[1], sys.argv[2], float(sys.argv[3])
einheit = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
# (program, benchmark) -> side -> list of times in ns; and the errors seen
werte, fehler, reihenfolge = {}, {}, []
for datei in sorted(os.listdir(verzeichnis)):
    programm, seite, _, _ = datei.rsplit(".", 3)
    try:
        with open(os.path.join(verzeichnis, datei)) as f:
            daten = json.load(f)
    except (OSError, ValueError):
        continue
    for b in daten.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration":
            continue
        schluessel = (programm, b["name"])
        if schluessel not in werte:
            werte[schluessel] = {"ref": [], "neu": []}
            reihenfolge.append(schluessel)
        if b.get("error_occurred"):
            fehler.setdefault(schluessel, {})[seite] = b.get("error_message", "error")
            continue
        werte[schluessel][seite].append(b[zeit] * einheit[b.get("time_unit", "ns")])

def zeige(ns):
    for name, faktor in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= faktor:
            return f"{ns / faktor:.3g} {name}"
    return f"{ns:.3g} ns"

langsamer = 0
print(f"{'benchmark':<70} {'reference':>10} {'here':>10} {'ratio':>6}")
for schluessel in sorted(reihenfolge):
    programm, name = schluessel
    w = werte[schluessel]
    titel = f"{programm[len('bench_'):]}/{name}"
    if schluessel in fehler:
        print(f"{titel:<70} error: " + "; ".join(f"{s}: {m}" for s, m in fehler[schluessel].items()))
        continue
    if not w["ref"] or not w["neu"]:
        print(f"{titel:<70} only {'at the reference' if w['ref'] else 'here'}")
        continue
    a, b = statistics.median(w["ref"]), statistics.median(w["neu"])
    verhaeltnis = b / a if a > 0 else float("inf")
    zeichen = ""
    if verhaeltnis > 1 + grenze / 100:
        zeichen = f"  SLOWER by more than {grenze:g} %"
        langsamer += 1
    print(f"{titel:<70} {zeige(a):>10} {zeige(b):>10} {verhaeltnis:6.2f}{zeichen}")
print(f"{langsamer} slower by more than {grenze:g} % (ratio = here / reference, medians)")
sys.exit(1 if langsamer else 0)
PY
