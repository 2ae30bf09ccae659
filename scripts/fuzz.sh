#!/usr/bin/env bash
# Runs the libFuzzer targets of the readers over their regression corpus.
# Usage: scripts/fuzz.sh [-j N] <build dir configured with KERV_FUZZ> <seconds per target> [target...]
# Without targets every one that has a corpus under tests/daten/fuzz runs; -j N runs N targets at
# once (default 1). A single allocation above 64 MB counts as a finding: no count in a file may
# decide that much memory. New inputs go to <build dir>/korpus/<target>, findings to
# <build dir>/funde/; a finding fails the script. A reproducer belongs in
# tests/daten/fuzz/<target> once the fault is mended. Prints "ok <target>" or
# "FINDING <target>" for each.
set -euo pipefail
cd "$(dirname "$0")/.."
parallel=1
if [ "${1:-}" = "-j" ]; then
  parallel=$2
  shift 2
fi
build=$1
sekunden=$2
shift 2
ziele=("$@")
if [ ${#ziele[@]} -eq 0 ]; then
  for d in tests/daten/fuzz/*/; do ziele+=("$(basename "$d")"); done
fi
mkdir -p "$build/funde" "$build/protokolle"
# The targets write their input to files, and the readers' atomic writes sync each one: on a
# memory file system that costs nothing, on a disk it would slow the runs fifty times.
basis=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && basis=/dev/shm
TMPDIR=$(mktemp -d "$basis/kerv_fuzz.XXXXXX")
export TMPDIR
trap 'chmod -R u+rwx "$TMPDIR" 2>/dev/null; rm -rf "$TMPDIR"' EXIT

# fuzze <target>: one run; its output goes to <build dir>/protokolle/<target>.log.
fuzze() {
  local ziel=$1 woerter protokoll status=0
  case $ziel in
    dxf_leser_fuzz | dxf_zeichnen_fuzz) woerter=tests/kern/grafik/fuzz/dxf.dict ;;
    makro_fuzz | parameter_fuzz | basiseintrag_fuzz) woerter=tests/kern/datenmodell/fuzz/datenmodell.dict ;;
    makro_auswertung_fuzz) woerter=tests/kern/datenmodell/fuzz/makro.dict ;;
    profil_leser_fuzz) woerter=tests/kern/profile/fuzz/profil.dict ;;
    *) woerter= ;;
  esac
  mkdir -p "$build/korpus/$ziel" "$TMPDIR/$ziel"
  protokoll="$build/protokolle/$ziel.log"
  # Each run its own temporary directory: targets that run at once never share a file.
  TMPDIR="$TMPDIR/$ziel" "$build/bin/$ziel" -max_total_time="$sekunden" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=64 -print_final_stats=1 \
    -artifact_prefix="$build/funde/$ziel-" ${woerter:+-dict="$woerter"} \
    "$build/korpus/$ziel" "tests/daten/fuzz/$ziel" >"$protokoll" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$protokoll"
    echo "FINDING $ziel (exit status $status), see $build/funde and $protokoll"
    return 1
  fi
  echo "ok $ziel: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$protokoll" | tail -n 1)"
}

echo "Fuzzing ${#ziele[@]} targets for $sekunden s each, $parallel at once"
fehler=0
laufend=0
for ziel in "${ziele[@]}"; do
  if [ "$laufend" -ge "$parallel" ]; then
    wait -n || fehler=1
    laufend=$((laufend - 1))
  fi
  fuzze "$ziel" &
  laufend=$((laufend + 1))
done
while [ "$laufend" -gt 0 ]; do
  wait -n || fehler=1
  laufend=$((laufend - 1))
done
exit "$fehler"
