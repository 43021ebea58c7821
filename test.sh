#!/usr/bin/env bash
# Every test: the portable code natively (ASan+UBSan), the fuzzers for a short smoke run,
# and the Windows build under Wine. Installs whatever the machine lacks first.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
KD_DEPS_PREFIX="$(scripts/build-win-deps.sh | tail -n 1)"
export KD_DEPS_PREFIX
source scripts/lib/session.sh

summary=()
run_ctest() {
  local preset=$1 log="build/ctest-$1.log"
  local rc=0
  ctest --preset "$preset" 2>&1 | tee "$log" || rc=$?
  summary+=("$(grep -E 'tests passed' "$log" | tail -n 1)")
  return "$rc"
}

# A failing stage does not stop the later ones: every failure is reported at the end.
stage_failures=()

echo "== native build and unit tests"
cmake --preset native >/dev/null
cmake --build --preset native
run_ctest native || stage_failures+=("native unit tests")

echo "== fuzz smoke runs"
scripts/fuzz-smoke.sh build/native || stage_failures+=("fuzz smoke runs")

echo "== Windows build and tests under Wine"
cmake --preset win32 >/dev/null
cmake --build --preset win32
kd_session_start test
run_ctest win32 || stage_failures+=("Windows tests under Wine")

echo "== the main job: ./run.sh plays the player on a virtual display"
# Its own prefix and display; it passes only when its one-line verdict does.
run_log=build/run-sh.log
rc=0
./run.sh --headless 2>&1 | tee "$run_log" || rc=$?
if [ "$rc" != 0 ] || ! grep -q '^== verdict: PASS' "$run_log"; then stage_failures+=("./run.sh (the main job)"); fi

echo "== the same through the account's proxy: ./run.sh --proxy"
proxy_log=build/run-sh-proxy.log
rc=0
./run.sh --headless --proxy 2>&1 | tee "$proxy_log" || rc=$?
if [ "$rc" != 0 ] || ! grep -q '^== verdict: PASS' "$proxy_log"; then stage_failures+=("./run.sh --proxy"); fi

passed=0; failed=0
for line in "${summary[@]}"; do
  # "100% tests passed, 0 tests failed out of 8"
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$line")
  passed=$((passed + total - bad)); failed=$((failed + bad))
done
echo "$passed passed, $failed failed"
for stage in "${stage_failures[@]}"; do echo "FAILED: $stage"; done
[ "$failed" = 0 ] && [ "${#stage_failures[@]}" = 0 ]
