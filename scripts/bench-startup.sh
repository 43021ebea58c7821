#!/usr/bin/env bash
# The launcher's start-up cost beside the floor (bench/startup), under Wine on a virtual display:
#
#   scripts/bench-startup.sh [RUNS]        (default 15 runs of each program; medians)
#
# KD_BENCH_COMPARE_DISTS="DIR ..." adds other builds' installation folders (such as one built
# from an earlier commit), each run beside this one in the same rounds, in a column of its own.
#
# Builds the launcher (as ./run.sh does) and the benchmark, starts the stand-in version service
# on a free loopback port, installs dist/ into a fresh prefix and runs bench/startup's
# startup_bench.exe there. Prints the machine's load before and after, and the launcher's size.
# A benchmark: it reports, it never fails a build.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}

build_dir=${KD_RUN_BUILD_DIR:-build/win32}
dist_dir=${KD_RUN_DIST_DIR:-dist}
bench_dir=${KD_BENCH_STARTUP_DIR:-build/bench-startup}
scripts/install-deps.sh
KD_DEPS_PREFIX="$(scripts/build-win-deps.sh | tail -n 1)"
export KD_DEPS_PREFIX
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  if [ "$build_dir" = build/win32 ]; then
    cmake --preset win32 >/dev/null
  else
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=MinSizeRel -DKD_DEPS_PREFIX="$KD_DEPS_PREFIX" -DKD_DIST_DIR="$(realpath -m "$dist_dir")" >/dev/null
  fi
fi
cmake --build "$build_dir" --target Upgrader Engine_BE KarduneLauncher hxcogame kd_versionservice_host | tail -n 1
[ -f "$bench_dir/CMakeCache.txt" ] ||
  cmake -S bench/startup -B "$bench_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$bench_dir" | tail -n 1

source scripts/lib/session.sh
kd_session_start "${KD_BENCH_SESSION:-bench}"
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
install_dir="$WINEPREFIX/drive_c/Program Files/Kardune"
install "$dist_dir" Kardune
launchers=(--launcher 'C:\Program Files\Kardune\Upgrader.exe')
n=1
for other in ${KD_BENCH_COMPARE_DISTS:-}; do
  n=$((n + 1))
  install "$other" "Kardune-$n"
  launchers+=(--launcher "C:\\Program Files\\Kardune-$n\\Upgrader.exe")
done
cp "$bench_dir"/startup_floor.exe "$bench_dir"/startup_bench.exe "$WINEPREFIX/drive_c/"

service_dir=build/versionservice-${KD_BENCH_SESSION:-bench}
rm -rf "$service_dir" && mkdir -p "$service_dir"
"$build_dir/standins/versionservice/kd-versionservice" --dir "$service_dir" --port 0 &
KD_SESSION_PIDS+=($!)
for _ in $(seq 1 100); do [ -s "$service_dir/port" ] && break; sleep 0.05; done
port=$(cat "$service_dir/port")
for folder in "$WINEPREFIX/drive_c/Program Files"/Kardune*; do
  {
    echo "[Endpoints]"
    for key in VersionService LauncherContent PortalGameSite AccountSite GameSiteRoot; do
      echo "$key=http://127.0.0.1:$port"
    done
  } | sed 's/$/\r/' >"$folder/Endpoints.cfg"
done

echo "== load before: $(uptime)"
echo "== $(nproc) cores; $runs runs of each; version service on 127.0.0.1:$port"
(cd "$WINEPREFIX/drive_c" && wine startup_bench.exe --floor 'C:\startup_floor.exe' "${launchers[@]}" \
  --game 'C:\Program Files\Kardune\Engine_BE.exe' --runs "$runs" -- /HalcyraPP:K7QX2M9PA4TR /Server:EU03)
echo "== load after: $(uptime)"
size=$(stat -c %s "$dist_dir/Upgrader.exe")
awk -v s="$size" 'BEGIN { printf "== Upgrader.exe (stripped): %d bytes = %.2f MiB, target <= 2.50 MiB: %s\n", s, s / 1048576, (s <= 2.5 * 1048576 ? "met" : "MISSED") }'
