#!/usr/bin/env bash
# Runs the libFuzzer targets of the readers over their regression corpus.
# Usage: scripts/fuzz.sh <build dir configured with KERV_FUZZ> <seconds per target> [target...]
# Without targets every one that has a corpus under tests/daten/fuzz runs. A single allocation
# above 64 MB counts as a finding: no count in a file may decide that much memory. New inputs go to
# <build dir>/korpus/<target>, findings to <build dir>/funde/; a finding fails the script. A
# reproducer belongs in tests/daten/fuzz/<target> once the fault is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
sekunden=$2
shift 2
ziele=("$@")
if [ ${#ziele[@]} -eq 0 ]; then
  for d in tests/daten/fuzz/*/; do ziele+=("$(basename "$d")"); done
fi
mkdir -p "$build/funde"
# The targets write their input to files, and the readers' atomic writes sync each one: on a
# memory file system that costs nothing, on a disk it would slow the runs fifty times.
basis=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && basis=/dev/shm
TMPDIR=$(mktemp -d "$basis/kerv_fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
for ziel in "${ziele[@]}"; do
  case $ziel in
    dxf_leser_fuzz | dxf_zeichnen_fuzz) woerter=tests/kern/grafik/fuzz/dxf.dict ;;
    makro_fuzz | parameter_fuzz | basiseintrag_fuzz) woerter=tests/kern/datenmodell/fuzz/datenmodell.dict ;;
    makro_auswertung_fuzz) woerter=tests/kern/datenmodell/fuzz/makro.dict ;;
    profil_leser_fuzz) woerter=tests/kern/profile/fuzz/profil.dict ;;
    *) woerter= ;;
  esac
  mkdir -p "$build/korpus/$ziel" "$build/protokolle"
  protokoll="$build/protokolle/$ziel.log"
  echo "Fuzzing $ziel for $sekunden s"
  status=0
  "$build/bin/$ziel" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64 \
    -print_final_stats=1 -artifact_prefix="$build/funde/$ziel-" ${woerter:+-dict="$woerter"} \
    "$build/korpus/$ziel" "tests/daten/fuzz/$ziel" >"$protokoll" 2>&1 || status=$?
  grep -E '^#[0-9]+[[:space:]]+DONE' "$protokoll" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$protokoll"
    echo "$ziel: finding (exit status $status), see $build/funde and $protokoll"
    exit 1
  fi
done
