# Sourced by test.sh and run.sh: a private Wine prefix created once per run, and a virtual
# display with a window manager for the windows the launcher shows. Everything started here
# is ended by pid when the calling script exits.
KD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
KD_SESSION_PIDS=()

kd_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  local pid
  for pid in "${KD_SESSION_PIDS[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
  for pid in "${KD_SESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  KD_SESSION_PIDS=()
}

kd_start_display() {
  local n
  for n in $(seq 91 150); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  KD_SESSION_PIDS+=($!)
  local i
  for i in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
  export DISPLAY=":$n"
  openbox >/dev/null 2>&1 &
  KD_SESSION_PIDS+=($!)
}

# kd_session_start NAME - fresh prefix build/wine/prefix-NAME and a virtual display.
kd_session_start() {
  trap kd_session_stop EXIT
  export WINEDEBUG=-all WINEARCH=win32
  # There is no HTML engine for this Wine. Without this, loading it sometimes starts Wine's
  # engine installer (control.exe appwiz.cpl install_gecko), which waits for ever, holds the
  # test's output open and keeps ctest from seeing the test end. The browser control still
  # sends its page requests without it, and shows a blank page as it does anyway.
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}mshtml="
  export WINEPREFIX="$KD_ROOT/build/wine/prefix-$1"
  kd_start_display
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
}
