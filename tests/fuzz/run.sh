#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan, UBSan and coverage over the program's libraries too) and
# runs each over its corpus in tests/fuzz/corpus/<target>. New inputs go to a scratch folder,
# so the corpus in the tree changes only by hand.
#   tests/fuzz/run.sh                        CI's short run: a fixed number of inputs a target
#   tests/fuzz/run.sh -max_total_time=600    a longer run: libFuzzer's options replace the count
#   .ci/fuzz-scheduled                       the scheduled long run, which keeps its findings as
#                                            seeds in tests/fuzz/corpus/<target>
# A crash, a sanitizer report, a broken round trip or an input slower than the time limit
# ends the run with an error and keeps the input in <build>/fuzz-findings (crash-*, timeout-*).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build="${QUENLITH_FUZZ_BUILD_DIR:-$here/build-fuzz}"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENLITH_CORE_ONLY=ON -DQUENLITH_FUZZ=ON -DQUENLITH_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers

# Inputs a target, chosen so that all targets together take about two minutes on two busy
# cores. The KT folder target writes real files (each synced to disk), the sample target
# also runs show, export and check, the dictionary target loads twice and looks up.
runs_for() {
  case "$1" in
    kt_folder_fuzz) echo 600 ;;
    sample_fuzz) echo 8000 ;;
    dictionary_fuzz) echo 10000 ;;
    *) echo 40000 ;;
  esac
}

findings="$build/fuzz-findings"
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for target in "$build"/bin/*_fuzz; do
  name=$(basename "$target")
  seeds="$here/tests/fuzz/corpus/${name%_fuzz}"
  # Every target keeps seeds in the tree; a missing folder is a mistake to say, not to hide.
  [ -d "$seeds" ] || { echo "$name: no seed folder $seeds" >&2; status=1; continue; }
  mkdir -p "$scratch/$name"
  options=("$@")
  [ ${#options[@]} -eq 0 ] && options=(-runs="$(runs_for "$name")")
  # -timeout: an input that takes longer than this is a finding (a reader gone slow).
  if "$target" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" "${options[@]}" \
      "$scratch/$name" "$seeds" >"$scratch/$name.log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
    echo "$name: ${runs:-?} inputs, no finding"
  else
    echo "$name: FINDING" >&2
    tail -n 40 "$scratch/$name.log" >&2
    status=1
  fi
done
exit $status
