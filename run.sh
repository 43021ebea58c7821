#!/usr/bin/env bash
# The whole system in one command: builds what is missing, starts the stand-in version service
# and web pages, installs dist/ into a fresh Wine prefix and starts the launcher as a player
# would, with a portal passport and a server code.
#
#   ./run.sh [--visible | --headless] [--maintenance | --update | --offline] [--language CODE]
#
# With a usable display (--visible, or DISPLAY set) you are the player: click through it.
# Without one the launcher runs on a virtual display and this script plays the player: it picks
# a language, clicks Game Start, saves screenshots into out/ and ends with a one-line verdict
# (exit status 0 when the path behaved as it should).
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  cat <<'EOF'
usage: ./run.sh [options]
  --visible        run on your display (DISPLAY) and click through it yourself
  --headless       play the player on a virtual display even when a display is there
  --maintenance    the version service reports maintenance: Game Start does nothing
  --update         the version service demands an update: the patch request goes to the
                   portal stand-in and the launcher quits
  --offline        the version service is unreachable: the connection-failure message
  --language CODE  the language to pick (ENG, DEU, TUR, ITA, POL; default ENG)
EOF
}

display_mode=auto path=normal language=ENG
while [ $# -gt 0 ]; do
  case $1 in
    --visible) display_mode=visible ;;
    --headless) display_mode=headless ;;
    --maintenance | --update | --offline)
      [ "$path" = normal ] || { echo "run.sh: choose one of --maintenance, --update, --offline" >&2; exit 2; }
      path=${1#--} ;;
    --language)
      [ $# -ge 2 ] || { echo "run.sh: --language needs a code" >&2; exit 2; }
      language=$2; shift ;;
    -h | --help) usage; exit 0 ;;
    *) echo "run.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
  esac
  shift
done
case $language in ENG | DEU | TUR | ITA | POL) ;; *) echo "run.sh: unknown language '$language'" >&2; exit 2 ;; esac

outer_display=${DISPLAY:-}
if [ "$display_mode" = auto ]; then
  display_mode=headless
  if [ -n "$outer_display" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then display_mode=visible; fi
fi
if [ "$display_mode" = visible ] && [ -z "$outer_display" ]; then
  echo "run.sh: --visible needs DISPLAY" >&2; exit 2
fi

# ---- build what is missing ------------------------------------------------------------------
# KD_RUN_BUILD_DIR and KD_RUN_DIST_DIR let a second checkout user keep their own build.
build_dir=${KD_RUN_BUILD_DIR:-build/win32}
dist_dir=${KD_RUN_DIST_DIR:-dist}
scripts/install-deps.sh
KD_DEPS_PREFIX="$(scripts/build-win-deps.sh | tail -n 1)"
export KD_DEPS_PREFIX
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  if [ "$build_dir" = build/win32 ] && [ "$dist_dir" = dist ]; then
    cmake --preset win32 >/dev/null
  else
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=MinSizeRel -DKD_DEPS_PREFIX="$KD_DEPS_PREFIX" \
      -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/wine-run.sh" -DKD_DIST_DIR="$(realpath -m "$dist_dir")" >/dev/null
  fi
fi
echo "== building the launcher and its stand-ins"
cmake --build "$build_dir" --target Upgrader Engine_BE KarduneLauncher hxcogame kd_versionservice_host | tail -n 1

# ---- session: prefix, display, services -----------------------------------------------------
source scripts/lib/session.sh
source scripts/lib/player.sh
kd_session_start "${KD_RUN_SESSION:-run}"
# Ctrl+C and failures end the script through its EXIT trap, which ends everything by pid.
trap 'exit 130' INT TERM
[ "$display_mode" = visible ] && export DISPLAY="$outer_display"

KD_OUT=out
mkdir -p "$KD_OUT"
rm -f "$KD_OUT"/*.png
KD_INSTALL="$WINEPREFIX/drive_c/Program Files/Kardune"
mkdir -p "$KD_INSTALL"
cp -r "$dist_dir"/. "$KD_INSTALL"/
# Records of earlier runs in dist/ would be mistaken for this run's.
rm -f "$KD_INSTALL"/{Engine_BE.log,KarduneLauncher.log,hxcogame.log,Language/UserLanguage.cfg}

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
write_endpoints() {  # write_endpoints VERSION_PORT PAGES_PORT
  {
    echo "; Written by run.sh: the stand-ins of this run."
    echo "[Endpoints]"
    echo "VersionService=http://127.0.0.1:$1"
    for key in LauncherContent PortalGameSite AccountSite GameSiteRoot; do echo "$key=http://127.0.0.1:$2"; done
  } | sed 's/$/\r/' >"$KD_INSTALL/Endpoints.cfg"
}

# The stand-in version service and web pages, on the port the installation names if it is free.
service_dir=build/versionservice-${KD_RUN_SESSION:-run}
rm -rf "$service_dir" && mkdir -p "$service_dir"
service_exe=$build_dir/standins/versionservice/kd-versionservice
start_service() {
  "$service_exe" --dir "$service_dir" --port "$1" 2>>"$service_dir/stderr" &
  service_pid=$!
  KD_SESSION_PIDS+=("$service_pid")
  local _
  for _ in $(seq 1 100); do
    [ -s "$service_dir/port" ] && return 0
    kill -0 "$service_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
# The server library lets a second server share a port, so a port someone answers on counts as taken.
port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
if port_answers 28931 || ! start_service 28931; then
  echo "== port 28931 is taken: the stand-in service takes a free port"
  start_service 0 || { echo "run.sh: the stand-in version service did not start" >&2; exit 1; }
fi
service_port=$(cat "$service_dir/port")
[ "$service_port" = 28931 ] || write_endpoints "$service_port" "$service_port"
echo "== stand-in version service and web pages on 127.0.0.1:$service_port (requests: $service_dir/requests.log)"

# The version service's reply for this path. It takes a second, as a distant service would,
# so the splash is seen.
scenario=$service_dir/scenario
case $path in
  normal) printf 'delay-ms: 1000\n' >"$scenario" ;;
  maintenance)
    printf 'delay-ms: 1000\n\n{"service_code":"kd_classic","Result":0,"maintenance_flag":1}' >"$scenario" ;;
  update)
    patch_url="http%3A%2F%2F127.0.0.1%3A$service_port%2Fpatch%2Fkd_classic%2F2308.02"
    printf 'delay-ms: 1000\n\n{"service_code":"kd_classic","Result":1,"patch_url":"%s"}' "$patch_url" >"$scenario" ;;
  offline)
    # Nothing listens on the version service's port; the web pages stay where they are.
    write_endpoints "$(free_port)" "$service_port"
    echo "== the version service is unreachable this run" ;;
esac

# ---- the player ---------------------------------------------------------------------------
passport=K7QX2M9PA4TR
server=EU03
launcher_args=("/HalcyraPP:$passport" "/Server:$server")
echo "== starting Upgrader.exe ${launcher_args[*]} in C:\\Program Files\\Kardune ($display_mode)"
(cd "$KD_INSTALL" && exec wine Upgrader.exe "${launcher_args[@]}") &
KD_LAUNCHER_PID=$!
KD_SESSION_PIDS+=("$KD_LAUNCHER_PID")

game_log=$KD_INSTALL/Engine_BE.log
portal_log=$KD_INSTALL/hxcogame.log

show_requests() {
  echo "== requests the stand-in service received:"
  sed 's/^/   /' "$service_dir/requests.log" 2>/dev/null || true
}
show_game() {
  echo "== the game stand-in's command line:"
  echo "   $(kd_record_value "$game_log" cmdline)"
}
verdict() {  # verdict PASS|FAIL TEXT
  echo "== verdict: $1: $2"
  [ "$1" = PASS ]
}

if [ "$display_mode" = visible ]; then
  echo "== click through the launcher; this ends when it does"
  rc=0; wait "$KD_LAUNCHER_PID" || rc=$?
  echo "== Upgrader.exe ended with exit code $rc"
  show_requests
  if [ -s "$game_log" ]; then
    show_game
    KD_WAIT_AFTER_EXIT=1 kd_wait_exit 0 || true
  elif [ -s "$portal_log" ] && grep -q "8015" "$portal_log"; then
    echo "== the patch request the portal stand-in received:"; grep "8015" "$portal_log" | sed 's/^/   /'
  fi
  exit 0
fi

# Headless: the script is the player.
splash=$(kd_wait_window Kardune "$KD_SPLASH_SIZE" 20) || splash=
if [ -n "$splash" ]; then kd_shoot "$splash" "$KD_OUT/splash.png"; else echo "   no splash seen"; fi

case $path in
  offline)
    if ! box=$(kd_wait_window Error "" 20); then
      verdict FAIL "no message box while the version service was unreachable"; exit 1
    fi
    sleep 0.3
    kd_shoot_client "$box" "$KD_OUT/offline-message.png"
    main=$(kd_find_window Kardune "$KD_MAIN_SIZE") || main=
    xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key --window "$box" Return
    kd_wait_exit 10 || { verdict FAIL "the launcher did not quit after the connection-failure message"; exit 1; }
    show_requests
    [ -z "$main" ] || { verdict FAIL "the main window opened without a version check"; exit 1; }
    verdict PASS "the version service was unreachable: the message box 'Error' was shown (out/offline-message.png) and the launcher quit"
    exit $?
    ;;
  update)
    kd_wait_exit 20 || { verdict FAIL "the launcher did not quit after the update reply"; exit 1; }
    show_requests
    echo "== the portal stand-in's calls:"
    sed 's/^/   /' "$portal_log" 2>/dev/null || true
    address=http://127.0.0.1:$service_port/patch/kd_classic/2308.02
    if grep -q "8015" "$portal_log" 2>/dev/null && grep -Fq "$(python3 -c 'import sys,urllib.parse;print(urllib.parse.quote(sys.argv[1],safe="/:"))' "$address")" "$portal_log"; then
      verdict PASS "an update was due: the patch request for $address went to the portal stand-in and the launcher quit"
      exit $?
    fi
    verdict FAIL "no patch request for $address reached the portal stand-in"; exit 1
    ;;
esac

main=$(kd_wait_window Kardune "$KD_MAIN_SIZE" 30) || { show_requests; verdict FAIL "the main window did not open"; exit 1; }
# Let it finish painting (skin, combo, banner control).
sleep 1.5
kd_shoot "$main" "$KD_OUT/main-window.png"
kd_pick_language "$main" "$language"
kd_shoot "$main" "$KD_OUT/main-window-$language.png"
saved=$(tr -d '\r' <"$KD_INSTALL/Language/UserLanguage.cfg" 2>/dev/null | sed -n 's/^LanguageCode=//p')
echo "   saved language choice: ${saved:-none}"
kd_click_game_start "$main"

if [ "$path" = maintenance ]; then
  sleep 2
  kd_shoot "$main" "$KD_OUT/maintenance-after-start.png"
  if [ -s "$game_log" ] || ! kd_find_window Kardune "$KD_MAIN_SIZE" >/dev/null; then
    verdict FAIL "under maintenance Game Start still started the game or closed the window"; exit 1
  fi
  # Exit, then Yes (the default button) in the question that has the focus.
  kd_click "$main" $((KD_EXIT_X + KD_EXIT_W / 2)) $((KD_EXIT_Y + KD_EXIT_H / 2))
  sleep 1
  xdotool key Return
  if kd_wait_exit 10; then echo "   Exit, Yes: the launcher quit"; else echo "   the launcher did not quit on Exit, Yes"; fi
  show_requests
  verdict PASS "under maintenance Game Start did nothing: no game started, the main window stayed open"
  exit $?
fi

if ! kd_wait_file "$game_log" 15; then show_requests; verdict FAIL "Game Start did not start the game stand-in"; exit 1; fi
if game=$(KD_WAIT_AFTER_EXIT=1 kd_wait_window "Kardune game stand-in" "" 10); then
  sleep 0.5
  kd_shoot_client "$game" "$KD_OUT/game.png"
fi
kd_wait_exit 10 || true
show_requests
show_game
cmdline=$(kd_record_value "$game_log" cmdline)
declare -A switches=([ENG]=EN [DEU]=DE [TUR]=TR [ITA]=IT [POL]=PL)
expected=(" --lc=${switches[$language]} " "/HalcyraPP:$passport /Server:$server" " -Passport $passport" " -ServerCode $server")
missing=()
for part in "${expected[@]}"; do [[ " $cmdline " == *"$part"* ]] || missing+=("'$part'"); done
if kd_launcher_running; then missing+=("(the launcher is still running)"); fi
if [ "${#missing[@]}" -gt 0 ]; then verdict FAIL "the game's command line lacks ${missing[*]}"; exit 1; fi
verdict PASS "splash, main window, $language picked, Game Start: the game started with language, passport and server code"
