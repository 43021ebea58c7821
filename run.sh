#!/usr/bin/env bash
# The whole system in one command: builds what is missing, starts the stand-in version service
# and web pages, installs dist/ into a fresh Wine prefix and starts the launcher as a player
# would, with a portal passport and a server code.
#
#   ./run.sh [--visible | --headless] [--maintenance | --update | --offline | --slow] [--proxy]
#            [--language CODE] [--dpi N]
#
# With a usable display (--visible, or DISPLAY set) you are the player: click through it.
# Without one the launcher runs on a virtual display and this script plays the player: it picks
# a language, clicks Game Start, saves screenshots into out/ and ends with a one-line verdict
# (exit status 0 when the path behaved as it should). With --dpi N the whole run is at a system
# DPI of N on a virtual display as much larger as the launcher's windows, and its screenshots go
# into out/dpi-N/.
#
# A path is a scenario of the stand-in service (kd_scenario_PATH in scripts/lib/scenarios.sh)
# and a way to play and judge it (play_PATH below).
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  cat <<'EOF_USAGE'
usage: ./run.sh [options]
  --visible        run on your display (DISPLAY) and click through it yourself
  --headless       play the player on a virtual display even when a display is there
  --maintenance    the version service reports maintenance: Game Start does nothing
  --update         the version service demands an update: the patch request goes to the
                   portal stand-in and the launcher quits
  --offline        the version service is unreachable: the connection-failure message
  --slow           the version service takes 2.5 s: the splash stays alive meanwhile (covered
                   and uncovered, it paints itself again), then the normal path
  --proxy          the version service and the web pages are reachable only through the
                   stand-in proxy, set as the account's proxy; shows what the proxy received
  --language CODE  the language to pick (ENG, DEU, TUR, ITA, POL; default ENG)
  --dpi N          the system's DPI is N (144, 192, ...): the launcher draws its skin at N/96 on
                   a virtual display N/96 times the usual 1024 x 768; screenshots in out/dpi-N/
EOF_USAGE
}

# ---- options --------------------------------------------------------------------------------
display_mode=auto path=normal language=ENG proxy=0 dpi=
while [ $# -gt 0 ]; do
  case $1 in
    --visible) display_mode=visible ;;
    --headless) display_mode=headless ;;
    --maintenance | --update | --offline | --slow)
      [ "$path" = normal ] || { echo "run.sh: choose one of --maintenance, --update, --offline, --slow" >&2; exit 2; }
      path=${1#--} ;;
    --proxy) proxy=1 ;;
    --language)
      [ $# -ge 2 ] || { echo "run.sh: --language needs a code" >&2; exit 2; }
      language=$2; shift ;;
    --dpi)
      [ $# -ge 2 ] || { echo "run.sh: --dpi needs a number" >&2; exit 2; }
      dpi=$2; shift ;;
    -h | --help) usage; exit 0 ;;
    *) echo "run.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
  esac
  shift
done
if [ "$proxy" = 1 ] && [ "$path" = offline ]; then
  echo "run.sh: --offline and --proxy do not go together (the proxy is how the service is reached)" >&2; exit 2
fi
case $language in ENG | DEU | TUR | ITA | POL) ;; *) echo "run.sh: unknown language '$language'" >&2; exit 2 ;; esac
if [ -n "$dpi" ] && ! { [[ $dpi =~ ^[1-9][0-9]{1,3}$ ]] && [ "$dpi" -ge 96 ] && [ "$dpi" -le 480 ]; }; then
  echo "run.sh: --dpi takes a number from 96 to 480, not '$dpi'" >&2; exit 2
fi

outer_display=${DISPLAY:-}
if [ "$display_mode" = auto ]; then
  display_mode=headless
  if [ -n "$outer_display" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then display_mode=visible; fi
fi
if [ "$display_mode" = visible ] && [ -z "$outer_display" ]; then
  echo "run.sh: --visible needs DISPLAY" >&2; exit 2
fi

source scripts/lib/build.sh
source scripts/lib/session.sh
source scripts/lib/services.sh
source scripts/lib/scenarios.sh
source scripts/lib/proxy.sh
source scripts/lib/player.sh
source scripts/lib/records.sh

# ---- build what is missing ------------------------------------------------------------------
echo "== building the launcher and its stand-ins"
kd_build_win32 Upgrader Engine_BE KarduneLauncher hxcogame kd_versionservice_host kd_proxy_host kd_skin_layout

# ---- session: prefix, display, the installation ---------------------------------------------
session=${KD_RUN_SESSION:-run${dpi:+-dpi$dpi}}
if [ -n "$dpi" ]; then
  export KD_DPI=$dpi
  # The same room around the windows as at 96 DPI: the dropped language list still fits below.
  [ "$display_mode" = visible ] || export KD_SCREEN="$(((1024 * dpi + 95) / 96))x$(((768 * dpi + 95) / 96))x24"
fi
kd_session_start "$session"
# Ctrl+C and failures end the script through its EXIT trap, which ends everything by pid.
trap 'exit 130' INT TERM
[ "$display_mode" = visible ] && export DISPLAY="$outer_display"

# A run at a DPI keeps its screenshots apart from those of the usual run.
KD_OUT=out${dpi:+/dpi-$dpi}
mkdir -p "$KD_OUT"
rm -f "$KD_OUT"/*.png
KD_INSTALL="$WINEPREFIX/drive_c/Program Files/Kardune"
mkdir -p "$KD_INSTALL"
cp -r "$KD_DIST"/. "$KD_INSTALL"/
# Records of earlier runs in dist/ would be mistaken for this run's.
rm -f "$KD_INSTALL"/{Engine_BE.log,KarduneLauncher.log,hxcogame.log,Language/UserLanguage.cfg}
game_log=$KD_INSTALL/Engine_BE.log
portal_log=$KD_INSTALL/hxcogame.log

# ---- services: the stand-in version service and web pages, and where the launcher finds them --
kd_service_start "build/versionservice-$session" "$KD_INSTALLED_SERVICE_PORT"
echo "== stand-in version service and web pages on 127.0.0.1:$KD_SERVICE_PORT (requests: $KD_SERVICE_DIR/requests.log)"

# ---- scenario: the version service's reply on this path ------------------------------------
kd_scenario "$path"
pages_url=$KD_SERVICE_URL
if [ "$proxy" = 1 ]; then
  # Both addresses name hosts that only the proxy resolves; the account's settings send the
  # launcher (WinHTTP) and its banner browser (WinINet) there.
  kd_proxy_start "build/proxy-$session" "$KD_SERVICE_PORT"
  KD_VERSION_URL=${KD_VERSION_URL/127.0.0.1:$KD_SERVICE_PORT/$KD_PROXIED_VERSION_HOST}
  pages_url=http://$KD_PROXIED_PAGES_HOST
  [ "${KD_PATCH_ADDRESS:-}" = "" ] || echo "   (the patch address stays on 127.0.0.1: the game manager fetches it, not the launcher)"
  kd_use_manual_proxy "127.0.0.1:$KD_PROXY_PORT"
  echo "== stand-in proxy on 127.0.0.1:$KD_PROXY_PORT, the account's manual proxy (requests: $KD_PROXY_DIR/requests.log)"
fi
[ "$KD_VERSION_URL" = "$KD_SERVICE_URL" ] || echo "== the launcher asks for its version check at $KD_VERSION_URL"
kd_write_endpoints "$KD_INSTALL/Endpoints.cfg" "$KD_VERSION_URL" "$pages_url"

# ---- play -----------------------------------------------------------------------------------
verdict() {  # verdict PASS|FAIL TEXT
  local text=$2
  if [ "$1" = PASS ] && [ "$proxy" = 1 ]; then
    kd_show_proxy_requests
    # The check went through the proxy, or the path could not have been played.
    [ "$(kd_record_where "$KD_PROXY_DIR/requests.log" host "$KD_PROXIED_VERSION_HOST" status)" = 200 ] ||
      { echo "== verdict: FAIL: the version check did not go through the stand-in proxy"; return 1; }
    text="$text; the version check went through the stand-in proxy"
  fi
  [ -z "$dpi" ] || text="at $dpi DPI: $text"
  echo "== verdict: $1: $text"
  [ "$1" = PASS ]
}
fail() { verdict FAIL "$1"; exit 1; }

show_game() {
  echo "== the game stand-in's command line:"
  echo "   $(kd_record_value "$game_log" cmdline)"
}

# You are the player; the script reports what the stand-ins saw.
play_visible() {
  echo "== click through the launcher; this ends when it does"
  local rc=0 address
  wait "$KD_LAUNCHER_PID" || rc=$?
  echo "== Upgrader.exe ended with exit code $rc"
  kd_show_requests
  if [ -s "$game_log" ]; then
    show_game
    KD_WAIT_AFTER_EXIT=1 kd_wait_exit 0 || true
  elif address=$(kd_record_where "$portal_log" code 0x8015 patchAddress); then
    echo "== the portal stand-in received a patch request for $address"
  fi
}

play_offline() {
  local box main
  box=$(kd_wait_window Error "" 20) || fail "no message box while the version service was unreachable"
  sleep 0.3
  kd_shoot_client "$box" "$KD_OUT/offline-message.png"
  main=$(kd_find_window Kardune "$KD_MAIN_SIZE") || main=
  xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key --window "$box" Return
  kd_wait_exit 10 || fail "the launcher did not quit after the connection-failure message"
  kd_show_requests
  [ -z "$main" ] || fail "the main window opened without a version check"
  verdict PASS "the version service was unreachable: the message box 'Error' was shown ($KD_OUT/offline-message.png) and the launcher quit"
}

play_update() {
  kd_wait_exit 20 || fail "the launcher did not quit after the update reply"
  kd_show_requests
  echo "== the portal stand-in's calls:"
  sed 's/^/   /' "$portal_log" 2>/dev/null || true
  local address
  address=$(kd_record_where "$portal_log" code 0x8015 patchAddress) ||
    fail "no patch request reached the portal stand-in"
  [ "$address" = "$KD_PATCH_ADDRESS" ] ||
    fail "the patch request named '$address', not $KD_PATCH_ADDRESS"
  verdict PASS "an update was due: the patch request for $KD_PATCH_ADDRESS went to the portal stand-in and the launcher quit"
}

# The main window: screenshots, the language picked, Game Start clicked; main_window is its id.
pick_language_and_start() {
  local saved
  main_window=$(kd_wait_window Kardune "$KD_MAIN_SIZE" 30) || { kd_show_requests; fail "the main window did not open"; }
  # Let it finish painting (skin, combo, banner control).
  sleep 1.5
  kd_shoot "$main_window" "$KD_OUT/main-window.png"
  kd_pick_language "$main_window" "$language"
  kd_shoot "$main_window" "$KD_OUT/main-window-$language.png"
  saved=$(tr -d '\r' <"$KD_INSTALL/Language/UserLanguage.cfg" 2>/dev/null | sed -n 's/^LanguageCode=//p')
  echo "   saved language choice: ${saved:-none}"
  kd_click_game_start "$main_window"
}

play_maintenance() {
  pick_language_and_start
  sleep 2
  kd_shoot "$main_window" "$KD_OUT/maintenance-after-start.png"
  if [ -s "$game_log" ] || ! kd_find_window Kardune "$KD_MAIN_SIZE" >/dev/null; then
    fail "under maintenance Game Start still started the game or closed the window"
  fi
  # Exit, then Yes (the default button) in the question that has the focus.
  kd_click "$main_window" $((KD_EXIT_X + KD_EXIT_W / 2)) $((KD_EXIT_Y + KD_EXIT_H / 2))
  sleep 1
  xdotool key Return
  if kd_wait_exit 10; then echo "   Exit, Yes: the launcher quit"; else echo "   the launcher did not quit on Exit, Yes"; fi
  kd_show_requests
  verdict PASS "under maintenance Game Start did nothing: no game started, the main window stayed open"
}

# While the service waits, a window covers the splash and goes: the splash paints itself again.
play_slow() {
  [ -n "$splash" ] || fail "no splash seen"
  local geometry x y w h cover shot=$KD_OUT/splash-uncovered.png differ
  # The check is under way once the service has its request.
  local _
  for _ in $(seq 1 100); do grep -q client_version_check "$KD_SERVICE_DIR/requests.log" 2>/dev/null && break; sleep 0.05; done
  geometry=$(xdotool getwindowgeometry --shell "$splash") || fail "the splash went before the service answered"
  kd_shoot "$splash" "$KD_OUT/splash-waiting.png"
  x=$(sed -n 's/^X=//p' <<<"$geometry"); y=$(sed -n 's/^Y=//p' <<<"$geometry")
  w=$(sed -n 's/^WIDTH=//p' <<<"$geometry"); h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
  display -title kd-cover -geometry "$((w + 40))x$((h + 80))+$((x - 20))+$((y - 40))" -size "$((w + 40))x$((h + 80))" xc:black &
  cover=$!
  sleep 0.6
  kd_shoot "$splash" "$KD_OUT/splash-covered.png"
  differ=$(compare -metric AE "$KD_OUT/splash-waiting.png" "$KD_OUT/splash-covered.png" null: 2>&1 || true)
  kill "$cover"; wait "$cover" 2>/dev/null || true
  [ "${differ%% *}" != 0 ] || fail "the cover window did not cover the splash ($KD_OUT/splash-covered.png)"
  sleep 0.3
  kd_find_window Kardune "$KD_MAIN_SIZE" >/dev/null && fail "the service answered before the splash was uncovered: nothing shown"
  kd_shoot "$splash" "$shot"
  differ=$(compare -metric AE "$KD_OUT/splash-waiting.png" "$shot" null: 2>&1 || true)
  echo "   the splash after being covered and uncovered during the wait: $differ pixels differ from its picture before ($shot)"
  [ "${differ%% *}" = 0 ] || fail "the splash did not paint itself again while the service waited"
  splash_alive=1
  play_normal
}

play_normal() {
  local game cmdline part
  pick_language_and_start
  kd_wait_file "$game_log" 15 || { kd_show_requests; fail "Game Start did not start the game stand-in"; }
  if game=$(KD_WAIT_AFTER_EXIT=1 kd_wait_window "Kardune game stand-in" "" 10); then
    sleep 0.5
    kd_shoot_client "$game" "$KD_OUT/game.png"
  fi
  kd_wait_exit 10 || true
  kd_show_requests
  show_game
  cmdline=$(kd_record_value "$game_log" cmdline)
  declare -A switches=([ENG]=EN [DEU]=DE [TUR]=TR [ITA]=IT [POL]=PL)
  local expected=(" --lc=${switches[$language]} " "/HalcyraPP:$passport /Server:$server" " -Passport $passport"
                  " -ServerCode $server")
  local missing=()
  for part in "${expected[@]}"; do [[ " $cmdline " == *"$part"* ]] || missing+=("'$part'"); done
  if kd_launcher_running; then missing+=("(the launcher is still running)"); fi
  [ "${#missing[@]}" -eq 0 ] || fail "the game's command line lacks ${missing[*]}"
  local said="splash, main window, $language picked, Game Start: the game started with language, passport and server code"
  [ "${splash_alive:-0}" = 0 ] || said="the service took 2.5 s and the splash painted itself again meanwhile; $said"
  verdict PASS "$said"
}

# Headless, the script plays from the skin's layout, read from the installed launcher.
[ "$display_mode" = visible ] || kd_read_skin_layout "$KD_INSTALL/Upgrader.exe" "${dpi:-96}"

passport=K7QX2M9PA4TR
server=EU03
launcher_args=("/HalcyraPP:$passport" "/Server:$server")
echo "== starting Upgrader.exe ${launcher_args[*]} in C:\\Program Files\\Kardune ($display_mode${dpi:+, $dpi DPI})"
(cd "$KD_INSTALL" && exec wine Upgrader.exe "${launcher_args[@]}") &
KD_LAUNCHER_PID=$!
KD_SESSION_PIDS+=("$KD_LAUNCHER_PID")

if [ "$display_mode" = visible ]; then
  play_visible
  exit 0
fi
# Headless: the script is the player.
splash=$(kd_wait_window Kardune "$KD_SPLASH_SIZE" 20) || splash=
if [ -n "$splash" ]; then kd_shoot "$splash" "$KD_OUT/splash.png"; else echo "   no splash seen"; fi
"play_$path"
