#!/usr/bin/env bash
# Screenshots of every face state of the skin, for looking at: runs the skin gallery of a
# Windows build under Wine on a virtual display and moves the mouse over each control.
#   scripts/art/shoot-skin.sh [build folder, default build/win32] [output folder, default build/skin-shots]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/win32}" && pwd)
out=${2:-$here/build/skin-shots}
mkdir -p "$out"
gallery="$build/tests/win/skin/skin_gallery.exe"
[ -f "$gallery" ] || { echo "no $gallery: build the win32 tree first" >&2; exit 1; }

source "$here/scripts/lib/session.sh"
kd_session_start shoot
wine "$gallery" &
gallery_pid=$!
for _ in $(seq 1 100); do xdotool search --name '^Kardune$' >/dev/null 2>&1 && break; sleep 0.1; done
# The gallery's window sits at (100, 100) of the screen; shots reach below it for the dropped list.
X=100; Y=100
shot() { sleep 0.4; import -window root -crop 747x600+$((X - 10))+$((Y - 10)) +repage "$out/$1.png"; echo "$out/$1.png"; }
at() { xdotool mousemove $((X + $1)) $((Y + $2)); }

at 360 300; shot normal
at 630 465; shot start-hover
xdotool mousedown 1; shot start-pressed; at 360 300; xdotool mouseup 1
at 50 466; shot home-hover
at 150 466; xdotool mousedown 1; shot register-pressed; at 360 300; xdotool mouseup 1
at 690 8; shot exit-hover
at 470 462; shot combo-hover
xdotool click 1; shot combo-dropped
xdotool key Escape; at 360 300; shot combo-closed
at 690 8; xdotool click 1  # Exit ends the gallery
wait "$gallery_pid" || true
