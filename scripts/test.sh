#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test; the core tests run a second time under a German locale, the machine
# tests under ThreadSanitizer; then each fuzz target of the readers runs briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_pakete "${KERV_PAKETE[@]}" "${KERV_TEST_PAKETE[@]}"

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  als_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DKERV_SANITIZE=ON
cmake --build "$build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"
jobs=$(nproc)
(cd "$build" && ctest --output-on-failure --timeout 600 -j "$jobs")
echo "Core tests again under de_DE.UTF-8:"
(cd "$build" && LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 ctest --output-on-failure --timeout 600 -j "$jobs" -L kern)

# The threaded machine tests (label "maschine": PLC image, serial link, simulator, line
# emulator, the program's assembly) once more under ThreadSanitizer, in a build directory of their own.
tsan=build/tsan
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DKERV_TSAN=ON -DKERV_BENCH=OFF
cmake --build "$tsan" --target tests/kern/plc/all tests/kern/verbindung/all tests/kern/koordination/all \
  plattform_seriell_test maschinensimulator_test leitungsemulator_test programm_test
echo "Machine tests again under ThreadSanitizer:"
(cd "$tsan" && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure --timeout 600 -j "$jobs" -L maschine)

# With clang at hand, each reader's fuzz target runs for a short while over its corpus: a
# second build with coverage feedback, then about 20 s per target.
if command -v clang++ >/dev/null 2>&1; then
  fuzz=build/fuzz
  CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DKERV_SANITIZE=ON -DKERV_FUZZ=ON -DKERV_BENCH=OFF
  cmake --build "$fuzz" --target fuzz_ziele
  bash scripts/fuzz.sh "$fuzz" 20
fi
