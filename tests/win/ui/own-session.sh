#!/usr/bin/env bash
# Runs a Windows test program in a session of its own (scripts/lib/session.sh): a fresh Wine
# prefix and a virtual display with the screen KD_SCREEN asks for, for tests that need another
# screen than the shared session's or change the prefix's DPI. What it starts ends with it; its
# exit status is the program's.
#
#   own-session.sh SESSION PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 SESSION PROGRAM.exe [ARGUMENTS...]" >&2; exit 2; }
source "$(dirname "$0")/../../../scripts/lib/session.sh"
session=$1
shift
kd_session_start "$session"
rc=0
"$KD_ROOT/scripts/wine-run.sh" "$@" || rc=$?
exit "$rc"
