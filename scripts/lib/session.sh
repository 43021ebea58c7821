# Sourced by test.sh and run.sh: a private Wine prefix created once per run, and a virtual
# display with a window manager for the windows the launcher shows. Everything started here
# is ended by pid when the calling script exits.
#
# kd_session_start reads two optional settings:
#   KD_SCREEN  the virtual display's screen, WIDTHxHEIGHTxDEPTH (default 1024x768x24)
#   KD_DPI     the prefix's system DPI, which every program started in it sees (default: the
#              prefix's own, 96)
KD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
KD_SESSION_PIDS=()

kd_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  local pid
  for pid in "${KD_SESSION_PIDS[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
  for pid in "${KD_SESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  KD_SESSION_PIDS=()
}

# kd_start_display SCREEN - Xvfb on the first free display number, with openbox.
kd_start_display() {
  local n pid i
  for n in $(seq 91 150); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] || ! kill -0 "$pid" 2>/dev/null && break; sleep 0.05; done
    # Another session may have taken the number in between: its Xvfb holds the lock, ours ends.
    if kill -0 "$pid" 2>/dev/null && [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$pid" ]; then break; fi
    wait "$pid" 2>/dev/null || true
    pid=
  done
  [ -n "$pid" ] || { echo "kd_start_display: no free display" >&2; return 1; }
  KD_SESSION_PIDS+=("$pid")
  export DISPLAY=":$n"
  openbox >/dev/null 2>&1 &
  KD_SESSION_PIDS+=($!)
}

# kd_session_start NAME - fresh prefix build/wine/prefix-NAME and a virtual display.
kd_session_start() {
  local screen=${KD_SCREEN:-1024x768x24} dpi=${KD_DPI:-}
  [[ $screen =~ ^[1-9][0-9]*x[1-9][0-9]*x(8|16|24)$ ]] ||
    { echo "kd_session_start: KD_SCREEN must be WIDTHxHEIGHTxDEPTH, not '$screen'" >&2; return 1; }
  [ -z "$dpi" ] || [[ $dpi =~ ^[1-9][0-9]*$ ]] ||
    { echo "kd_session_start: KD_DPI must be a number of dots per inch, not '$dpi'" >&2; return 1; }
  trap kd_session_stop EXIT
  export WINEDEBUG=-all WINEARCH=win32
  # There is no HTML engine for this Wine. Without this, loading it sometimes starts Wine's
  # engine installer (control.exe appwiz.cpl install_gecko), which waits for ever, holds the
  # test's output open and keeps ctest from seeing the test end. The browser control still
  # sends its page requests without it, and shows a blank page as it does anyway.
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}mshtml="
  export WINEPREFIX="$KD_ROOT/build/wine/prefix-$1"
  kd_start_display "$screen"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # Keep the server up between the many short runs of the tests.
  wineserver -p 900
  wineboot -i >/dev/null 2>&1
  # Creating a prefix leaves two service managers behind, and then the RPC service never
  # starts: every program that hosts a COM control (the launcher's banner) waits 3-10 s for it
  # in vain. One restart boots the prefix cleanly, with the RPC service running.
  wineserver -k
  wineserver -p 900
  wineboot >/dev/null 2>&1
  [ -z "$dpi" ] || kd_set_dpi "$dpi"
}

# kd_set_dpi DPI - the system DPI of the session's prefix; programs started from now on see it.
kd_set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
