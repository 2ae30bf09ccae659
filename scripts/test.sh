#!/usr/bin/env bash
# Installs what is missing, builds everything once with clang, AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer's coverage feedback, and runs every test there; the
# core tests run a second time under a German locale, the threaded tests under ThreadSanitizer
# (a second build of only what they link); then each reader's fuzz target runs briefly, as many
# at once as there are cores. Ends with one line of what ran: "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_pakete "${KERV_PAKETE[@]}" "${KERV_TEST_PAKETE[@]}"

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  als_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

# ccache pays from the second run on, and across clones: paths below the tree count relative,
# the working directory is left out of the key (it only names where line tables point), and so
# are the test-case directories Qt's test library defines for every GUI test, which no test reads.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=1
export CCACHE_IGNOREOPTIONS="-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*"
# The tests' precompiled headers are cached too (they are built without a time stamp).
export CCACHE_SLOPPINESS=pch_defines,time_macros
jobs=$(nproc)

# Every test makes its own temporary directory below this one and removes it; what is left
# here afterwards is a test that cleans up badly, and fails the run.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kerv_test.XXXXXX")
# Tests that act as another user (file permissions bind only a user without root's rights) must
# pass through it to their own directories; nobody else can list it.
chmod o+x "$scratch"
trap 'chmod -R u+rwx "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"

summe_ok=0
summe_fehler=0
teile=()
# zaehle_ctest <name> <log>: the totals of one ctest run from its last line
# "NN% tests passed, F tests failed out of T".
zaehle_ctest() {
  local name=$1 log=$2 zeile fehler gesamt
  zeile=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -z "$zeile" ]; then
    teile+=("$name: no result")
    summe_fehler=$((summe_fehler + 1))
    return
  fi
  fehler=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$zeile")
  gesamt=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$zeile")
  summe_ok=$((summe_ok + gesamt - fehler))
  summe_fehler=$((summe_fehler + fehler))
  teile+=("$name $((gesamt - fehler))/$gesamt")
}
# ctest_pass <name> <build dir> [env and ctest arguments...]
ctest_pass() {
  local name=$1 dir=$2
  shift 2
  local log="$dir/ctest-$name.log"
  (cd "$dir" && env TMPDIR="$scratch" "$@" --output-on-failure --timeout 600 -j "$jobs") 2>&1 |
    tee "$log" || true
  zaehle_ctest "$name" "$log"
}

# Line tables are all a sanitizer's report needs, and cost a third less than full debug
# information to compile; lld links the many test programs in a fraction of ld's time. The
# benchmarks are not built here: this pass runs none of them (bench/ is measured in a release
# build).
build=build/clang
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
  -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld -DKERV_SANITIZE=ON -DKERV_FUZZ=ON -DKERV_WERROR=ON \
  -DKERV_BENCH=OFF
cmake --build "$build"

ctest_pass tests "$build" ctest
echo "Core tests again under de_DE.UTF-8:"
ctest_pass de_DE "$build" LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 ctest -L kern

# The threaded tests (label "maschine": PLC image, serial link, simulator, line emulator, the
# program's assembly) once more under ThreadSanitizer; `tests_maschine` builds just them and
# what they link.
tsan=build/tsan
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DKERV_TSAN=ON -DKERV_BENCH=OFF -DKERV_WERROR=ON
cmake --build "$tsan" --target tests_maschine
echo "Threaded tests again under ThreadSanitizer:"
ctest_pass ThreadSanitizer "$tsan" TSAN_OPTIONS=halt_on_error=1 ctest -L maschine

# Each reader's fuzz target for a short while over its corpus (the replays of the corpora ran
# with the tests above).
# 20 s per target; on fewer than four cores 10 s, so that a two-core machine stays within its
# time for the whole run (the corpora were replayed in full above either way).
fuzz_sekunden=20
if [ "$jobs" -lt 4 ]; then
  fuzz_sekunden=10
fi
fuzz_log="$build/fuzz.log"
fuzz_status=0
TMPDIR="$scratch" bash scripts/fuzz.sh -j "$jobs" "$build" "$fuzz_sekunden" 2>&1 | tee "$fuzz_log" || fuzz_status=$?
fuzz_ok=$(grep -c '^ok ' "$fuzz_log" || true)
fuzz_fehler=$(grep -c '^FINDING ' "$fuzz_log" || true)
if [ "$fuzz_status" -ne 0 ] && [ "$fuzz_fehler" -eq 0 ]; then
  fuzz_fehler=1
fi
summe_ok=$((summe_ok + fuzz_ok))
summe_fehler=$((summe_fehler + fuzz_fehler))
teile+=("fuzz targets $fuzz_ok/$((fuzz_ok + fuzz_fehler))")

reste=$(find "$scratch" -mindepth 1 -maxdepth 1 | sed "s|^$scratch/||" | sort)
if [ -n "$reste" ]; then
  echo "Left behind in the temporary directory:"
  echo "$reste"
  summe_fehler=$((summe_fehler + 1))
  teile+=("leftovers in the temporary directory")
fi

korpora=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: [a-z0-9_]+_korpus .* Passed' "$build/ctest-tests.log" || true)
echo "$summe_ok passed, $summe_fehler failed ($(IFS=,; echo "${teile[*]}" | sed 's/,/, /g'); $korpora corpus replays among the tests)"
[ "$summe_fehler" -eq 0 ]
