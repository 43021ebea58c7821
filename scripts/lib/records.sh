# Sourced by run.sh: reads the record lines our stand-ins write (Engine_BE.log, KarduneLauncher.log,
# hxcogame.log), as the tests do (tests/win/support/StandinRecords.h). A record is one line, CR LF
# at its end, of space-separated KEY=VALUE pairs; a value has space, '%', '=', control bytes and
# DEL written as %XX (standins/game/StartRecord.h writes them), so a line splits on spaces and a
# pair on its first '='. A last line without its end is still being written and does not count.

# kd_record_unescape VALUE - VALUE with every %XX turned back into its byte.
kd_record_unescape() {
  # Backslashes first (Windows paths are full of them), so that only the %XX become escapes.
  local value=${1//\\/\\\\}
  printf '%b' "${value//%/\\x}"
}

# kd_records FILE - the complete records of FILE, one per line, without their CR.
kd_records() {
  local line
  [ -f "$1" ] || return 0
  while IFS= read -r line; do
    line=${line%$'\r'}
    [ -z "$line" ] || printf '%s\n' "$line"
  done <"$1"
}

# kd_record_field RECORD KEY - KEY's value in one record, unescaped; false when it has no KEY.
kd_record_field() {
  local pairs pair
  read -ra pairs <<<"$1"
  for pair in "${pairs[@]}"; do
    [[ $pair == *=* && ${pair%%=*} == "$2" ]] || continue
    kd_record_unescape "${pair#*=}"
    return 0
  done
  return 1
}

# kd_record_value FILE KEY - KEY's value in the last record of FILE, unescaped.
kd_record_value() {
  local last
  last=$(kd_records "$1" | tail -n 1)
  kd_record_field "$last" "$2"
}

# kd_record_where FILE KEY VALUE FIELD - FIELD's value in the last record of FILE whose KEY is
# VALUE (unescaped); false when no record has it.
kd_record_where() {
  local record found=
  while IFS= read -r record; do
    [ "$(kd_record_field "$record" "$2")" = "$3" ] && found=$record
  done < <(kd_records "$1")
  [ -n "$found" ] && kd_record_field "$found" "$4"
}
