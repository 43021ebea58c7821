#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's private prefix. CMake uses it as the
# cross-compiling emulator, so `ctest` runs the Windows tests through it.
set -euo pipefail
export WINEDEBUG="${WINEDEBUG:--all}"
if [ -z "${WINEPREFIX:-}" ]; then
  # Outside test.sh/run.sh: fall back to a prefix of the build tree, created on first use.
  export WINEARCH=win32
  export WINEPREFIX="$(cd "$(dirname "$0")/.." && pwd)/build/wine/prefix-manual"
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
fi
exec wine "$@"
