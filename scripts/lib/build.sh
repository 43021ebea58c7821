# Sourced by run.sh and bench-startup.sh: builds targets of the Windows build through its CMake
# preset (build/win32, which fills dist/), after installing whatever the machine lacks.
KD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
KD_WIN32_BUILD=$KD_ROOT/build/win32
KD_DIST=$KD_ROOT/dist

# kd_build_win32 TARGET... - configures the win32 preset and builds the targets; prints the last line.
kd_build_win32() {
  "$KD_ROOT/scripts/install-deps.sh"
  KD_DEPS_PREFIX="$("$KD_ROOT/scripts/build-win-deps.sh" | tail -n 1)"
  export KD_DEPS_PREFIX
  (cd "$KD_ROOT" && cmake --preset win32 >/dev/null && cmake --build --preset win32 --target "$@" | tail -n 1)
}
