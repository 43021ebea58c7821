#!/usr/bin/env bash
# Builds the launcher and its stand-ins and runs the whole system under Wine on a virtual
# display (or on $DISPLAY with --visible). Installs whatever the machine lacks first.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
KD_DEPS_PREFIX="$(scripts/build-win-deps.sh | tail -n 1)"
export KD_DEPS_PREFIX
cmake --preset win32 >/dev/null
cmake --build --preset win32

visible=0
[ "${1:-}" = "--visible" ] && { visible=1; shift; }
outer_display="${DISPLAY:-}"
source scripts/lib/session.sh
kd_session_start run
[ "$visible" = 1 ] && [ -n "$outer_display" ] && export DISPLAY="$outer_display"

echo "== starting Upgrader.exe from dist/ $*"
rc=0
(cd dist && wine Upgrader.exe "$@") || rc=$?
echo "== Upgrader.exe ended with exit code $rc"
