# Sourced by run.sh after services.sh: what the stand-in version service answers on each path
# that run.sh plays, one function per path (kd_scenario_PATH).
#
# kd_scenario PATH - writes $KD_SERVICE_DIR/scenario for the path and sets KD_VERSION_URL, the
# address the launcher is to ask for its version check (the service's own unless the path says
# otherwise). Every reply takes a second, as a distant service's would, so the splash is seen.

kd_scenario() {
  declare -F "kd_scenario_$1" >/dev/null || { echo "kd_scenario: no scenario for '$1'" >&2; return 1; }
  KD_VERSION_URL=$KD_SERVICE_URL
  "kd_scenario_$1" >"$KD_SERVICE_DIR/scenario"
}

# kd_scenario_reply DELAY_MS [BODY] - a scenario file's text: the delay, then the body if given.
kd_scenario_reply() {
  printf 'delay-ms: %s\n' "$1"
  [ $# -lt 2 ] || printf '\n%s' "$2"
}

# kd_url_encode TEXT - TEXT with every byte but letters, digits and "-._~" as %XX.
kd_url_encode() { python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$1"; }

kd_scenario_normal() { kd_scenario_reply 1000; }

kd_scenario_maintenance() {
  kd_scenario_reply 1000 '{"service_code":"kd_classic","Result":0,"maintenance_flag":1}'
}

# Sets KD_PATCH_ADDRESS, the patch the reply names.
kd_scenario_update() {
  KD_PATCH_ADDRESS=$KD_SERVICE_URL/patch/kd_classic/2308.02
  kd_scenario_reply 1000 "{\"service_code\":\"kd_classic\",\"Result\":1,\"patch_url\":\"$(kd_url_encode "$KD_PATCH_ADDRESS")\"}"
}

# A service far away: the splash waits 2.5 s for its answer.
kd_scenario_slow() { kd_scenario_reply 2500; }

# Nothing listens where the launcher asks; the web pages stay where they are.
kd_scenario_offline() {
  KD_VERSION_URL=http://127.0.0.1:$(kd_free_port)
  kd_scenario_reply 1000
}
