# Sourced by run.sh: plays the player on the (virtual) display with xdotool and ImageMagick.
# Every function works on the windows of the running Wine session; window positions come from
# the X server, control positions are the skin's client pixels as the launcher itself lays them
# out (kd_read_skin_layout).
#
# The caller sets: KD_OUT (screenshots), KD_INSTALL (the installed launcher folder) and
# KD_LAUNCHER_PID (the wine process running Upgrader.exe); build.sh is sourced first.

# kd_read_skin_layout UPGRADER_EXE [DPI] - sets the layout variables from the launcher's own layout
# table and bitmaps, printed by kd-skin-layout.exe (tests/win/player) under Wine, as the launcher
# draws them at DPI (default 96) on this session's display:
#   KD_SPLASH_SIZE, KD_MAIN_SIZE   outer sizes that tell the two windows captioned "Kardune" apart
#   KD_<button>_X/_Y/_W/_H          EXIT, START, HOME, REGISTER, in client pixels of the main window
#   KD_COMBO_X/_Y/_W/_H, KD_ITEM_H  the language combo box and the height of a dropped list item
kd_read_skin_layout() {
  local printed line name value count=0
  printed=$(wine "$KD_WIN32_BUILD/tests/win/player/kd-skin-layout.exe" --dpi "${2:-96}" "$(winepath -w "$1")") ||
    { echo "kd_read_skin_layout: kd-skin-layout.exe failed for $1" >&2; return 1; }
  while IFS= read -r line; do
    line=${line%$'\r'}
    name=${line%%=*} value=${line#*=}
    # Only names of the layout, and only numbers or sizes, become variables.
    [[ $name =~ ^KD_[A-Z]+(_[XYWH]|_SIZE)$ && $value =~ ^[0-9]+(x[0-9]+)?$ ]] ||
      { echo "kd_read_skin_layout: unexpected line '$line'" >&2; return 1; }
    printf -v "$name" '%s' "$value"
    count=$((count + 1))
  done <<<"$printed"
  [ -n "${KD_MAIN_SIZE:-}" ] && [ -n "${KD_START_W:-}" ] && [ -n "${KD_ITEM_H:-}" ] ||
    { echo "kd_read_skin_layout: the layout is incomplete ($count values)" >&2; return 1; }
}

kd_launcher_running() { kill -0 "$KD_LAUNCHER_PID" 2>/dev/null; }

# kd_windows_named NAME - X ids of visible windows whose whole title is NAME.
kd_windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

# kd_window_size ID - "WIDTHxHEIGHT", empty when the window is gone.
kd_window_size() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')" || return 0
  [ -n "${WIDTH:-}" ] && echo "${WIDTH}x${HEIGHT}"
}

# kd_find_window NAME SIZE - the first visible window called NAME with that outer size.
kd_find_window() {
  local id
  for id in $(kd_windows_named "$1"); do
    if [ -z "$2" ] || [ "$(kd_window_size "$id")" = "$2" ]; then echo "$id"; return 0; fi
  done
  return 1
}

# kd_wait_window NAME SIZE SECONDS - waits for the window; prints its id. Gives up early when the
# launcher has ended (unless KD_WAIT_AFTER_EXIT=1, for windows of other programs).
kd_wait_window() {
  local name=$1 size=$2 deadline=$((SECONDS + $3)) id
  while [ "$SECONDS" -lt "$deadline" ]; do
    if id=$(kd_find_window "$name" "$size"); then echo "$id"; return 0; fi
    if [ "${KD_WAIT_AFTER_EXIT:-0}" != 1 ] && ! kd_launcher_running; then return 1; fi
    sleep 0.05
  done
  return 1
}

# kd_shoot ID FILE [EXTRA] - a screenshot of the screen where the launcher's undecorated window
# is (so its outline shows as the player sees it), EXTRA pixels taller (for a dropped list).
kd_shoot() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  import -silent -window root -crop "${WIDTH}x$((HEIGHT + ${3:-0}))+${X}+${Y}" +repage "$2"
  echo "   screenshot: $2"
}

# kd_shoot_client ID FILE - a screenshot of a decorated window's client area (other programs'
# windows and message boxes, which the window manager frames).
kd_shoot_client() {
  import -silent -window "$1" "$2"
  echo "   screenshot: $2"
}

# kd_click ID X Y - a left click at client pixels of the window.
kd_click() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1
}

# kd_language_index CODE - position of CODE in the installation's language list.
kd_language_index() {
  local i=0 line code
  while IFS= read -r line; do
    line=${line%$'\r'}
    case $line in LanguageCode*=*) code=${line#*=} ;; *) continue ;; esac
    if [ "$code" = "$1" ]; then echo "$i"; return 0; fi
    i=$((i + 1))
  done <"$KD_INSTALL/Language/Language.cfg"
  return 1
}

# kd_pick_language ID CODE - drops the language list and clicks the item CODE.
kd_pick_language() {
  local id=$1 index
  index=$(kd_language_index "$2") || { echo "   $2 is not in Language/Language.cfg"; return 1; }
  kd_click "$id" $((KD_COMBO_X + KD_COMBO_W / 2)) $((KD_COMBO_Y + KD_COMBO_H / 2))
  sleep 0.5
  kd_shoot "$id" "$KD_OUT/language-list.png" $((6 * KD_ITEM_H))
  # The dropped list starts right below the combo; its items are KD_ITEM_H pixels high.
  kd_click "$id" $((KD_COMBO_X + KD_COMBO_W / 2)) $((KD_COMBO_Y + KD_COMBO_H + index * KD_ITEM_H + KD_ITEM_H / 2))
  sleep 0.3
}

kd_click_game_start() {
  kd_click "$1" $((KD_START_X + KD_START_W / 2)) $((KD_START_Y + KD_START_H / 2))
}

# kd_wait_exit SECONDS - waits for the launcher to end.
kd_wait_exit() {
  local deadline=$((SECONDS + $1))
  while kd_launcher_running && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  ! kd_launcher_running
}

# kd_wait_file FILE SECONDS - waits for a non-empty file.
kd_wait_file() {
  local deadline=$((SECONDS + $2))
  while [ ! -s "$1" ] && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
  [ -s "$1" ]
}
