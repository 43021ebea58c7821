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

# The stand-in version service and web pages on the port dist/Endpoints.cfg names; it answers
# "go on" unless KD_VERSION_SCENARIO names a scenario file (standins/versionservice/Scenario.h).
# Ended by pid with the session.
service_dir=build/versionservice-run
rm -rf "$service_dir" && mkdir -p "$service_dir"
build/win32/standins/versionservice/kd-versionservice --dir "$service_dir" --port 28931 &
KD_SESSION_PIDS+=($!)
for _ in $(seq 1 100); do [ -s "$service_dir/port" ] && break; sleep 0.05; done
[ -s "$service_dir/port" ] || echo "== warning: the stand-in version service did not start (port 28931 taken?)"
if [ -n "${KD_VERSION_SCENARIO:-}" ]; then cp "$KD_VERSION_SCENARIO" "$service_dir/scenario"; fi

echo "== starting Upgrader.exe from dist/ $*"
rc=0
(cd dist && wine Upgrader.exe "$@") || rc=$?
echo "== Upgrader.exe ended with exit code $rc"
echo "== requests the stand-in version service received:"
cat "$service_dir/requests.log" 2>/dev/null || true
