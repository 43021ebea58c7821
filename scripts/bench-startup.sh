#!/usr/bin/env bash
# The launcher's start-up cost beside the floor (bench/startup), under Wine on a virtual display:
#
#   scripts/bench-startup.sh [RUNS]        (default 15 runs of each program; medians)
#
# KD_BENCH_COMPARE_DISTS="DIR ..." adds other builds' installation folders (such as one built
# from an earlier commit), each run beside this one in the same rounds, in a column of its own.
#
# Builds the launcher and the benchmark through the win32 preset (as ./run.sh does), starts the
# stand-in version service on a free loopback port, installs dist/ into a fresh prefix and runs
# bench/startup's startup_bench.exe there. Prints the machine's load before and after, and the launcher's size.
# A benchmark: it reports, it never fails a build.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}

source scripts/lib/build.sh
source scripts/lib/session.sh
source scripts/lib/services.sh
kd_build_win32 Upgrader Engine_BE KarduneLauncher hxcogame kd_versionservice_host startup_floor startup_bench
bench_dir=$KD_WIN32_BUILD/bench/startup

session=${KD_BENCH_SESSION:-bench}
kd_session_start "$session"
trap 'exit 130' INT TERM

# install DIST FOLDER-NAME - an installation in C:\Program Files\FOLDER-NAME.
install() {
  local to="$WINEPREFIX/drive_c/Program Files/$2"
  mkdir -p "$to"
  cp -r "$1"/. "$to"/
  rm -f "$to"/{Engine_BE.log,KarduneLauncher.log,hxcogame.log,Language/UserLanguage.cfg}
  # The game stand-in lets its mutex go quickly, so the next run may start.
  printf '[Game]\r\nRunMilliseconds=100\r\n' >"$to/Engine_BE.ini"
}
install "$KD_DIST" Kardune
launchers=(--launcher 'C:\Program Files\Kardune\Upgrader.exe')
n=1
for other in ${KD_BENCH_COMPARE_DISTS:-}; do
  n=$((n + 1))
  install "$other" "Kardune-$n"
  launchers+=(--launcher "C:\\Program Files\\Kardune-$n\\Upgrader.exe")
done
cp "$bench_dir"/startup_floor.exe "$bench_dir"/startup_bench.exe "$WINEPREFIX/drive_c/"

kd_service_start "build/versionservice-$session"
for folder in "$WINEPREFIX/drive_c/Program Files"/Kardune*; do
  kd_write_endpoints "$folder/Endpoints.cfg" "$KD_SERVICE_URL" "$KD_SERVICE_URL"
done
port=$KD_SERVICE_PORT

echo "== load before: $(uptime)"
echo "== $(nproc) cores; $runs runs of each; version service on 127.0.0.1:$port"
(cd "$WINEPREFIX/drive_c" && wine startup_bench.exe --floor 'C:\startup_floor.exe' "${launchers[@]}" \
  --game 'C:\Program Files\Kardune\Engine_BE.exe' --runs "$runs" -- /HalcyraPP:K7QX2M9PA4TR /Server:EU03)
echo "== load after: $(uptime)"
size=$(stat -c %s "$KD_DIST/Upgrader.exe")
awk -v s="$size" 'BEGIN { printf "== Upgrader.exe (stripped): %d bytes = %.2f MiB, target <= 2.50 MiB: %s\n", s, s / 1048576, (s <= 2.5 * 1048576 ? "met" : "MISSED") }'
