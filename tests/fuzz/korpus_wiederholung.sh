#!/usr/bin/env bash
# Replays a fuzz target's regression corpus through its libFuzzer program, as KorpusWiederholung
# does in a build without libFuzzer: every regular file of the directory, in name order, runs
# once (given as files, the program only executes them), in a temporary directory of this run
# that is removed afterwards. A crash, a sanitizer report or a hang fails; so does an empty corpus.
# Usage: korpus_wiederholung.sh <fuzz program> <corpus directory>
set -euo pipefail
programm=$1
korpus=$2
mapfile -d '' dateien < <(find "$korpus" -maxdepth 1 -type f ! -name '.*' -print0 | sort -z)
if [ ${#dateien[@]} -eq 0 ]; then
  echo "$korpus: no inputs"
  exit 1
fi
temp=$(mktemp -d "${TMPDIR:-/tmp}/korpus.XXXXXX")
trap 'chmod -R u+rwx "$temp" 2>/dev/null; rm -rf "$temp"' EXIT
TMPDIR="$temp" "$programm" -timeout=60 -artifact_prefix="$temp/" "${dateien[@]}"
echo "${#dateien[@]} inputs replayed"
