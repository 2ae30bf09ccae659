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
    dxf_leser_fuzz) woerter=tests/kern/grafik/fuzz/dxf.dict ;;
    makro_fuzz | parameter_fuzz | basiseintrag_fuzz) woerter=tests/kern/datenmodell/fuzz/datenmodell.dict ;;
    profil_leser_fuzz) woerter=tests/kern/profile/fuzz/profil.dict ;;
    *) woerter= ;;
  esac
  mkdir -p "$build/korpus/$ziel"
  echo "Fuzzing $ziel for $sekunden s"
  "$build/bin/$ziel" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64 -print_final_stats=1 \
    -artifact_prefix="$build/funde/$ziel-" ${woerter:+-dict="$woerter"} \
    "$build/korpus/$ziel" "tests/daten/fuzz/$ziel" 2>&1 | grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==|SUMMARY|artifact_prefix|Test unit written)' || true
  # libFuzzer's own exit status, not grep's.
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$ziel: finding, see $build/funde"; exit 1; }
done
