#!/usr/bin/env bash
# Runs every fuzzer of a native build for a short smoke run (KD_FUZZ_SECONDS, default 10).
set -euo pipefail
build=${1:?build folder}
seconds=${KD_FUZZ_SECONDS:-10}
shopt -s nullglob
found=0
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  found=1
  name=$(basename "$fuzzer")
  corpus="$build/fuzz/corpus-$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  echo "-- $name for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' || true
  [ "${PIPESTATUS[0]}" = 0 ]
done
[ "$found" = 1 ] || echo "-- no fuzzers built yet"
