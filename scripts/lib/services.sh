# Sourced by run.sh and bench-startup.sh after session.sh: the stand-in version service and web
# pages on 127.0.0.1, and the Endpoints.cfg that points an installed launcher at them. What is
# started here is ended with the session.
#
# After kd_service_start: KD_SERVICE_DIR (its scenario file, port file and requests.log),
# KD_SERVICE_PORT and KD_SERVICE_URL.

# The port the built installation's Endpoints.cfg names.
KD_INSTALLED_SERVICE_PORT=28931

# kd_free_port - a loopback port nothing listens on at the moment.
kd_free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

# kd_port_answers PORT - true when something accepts connections on the port. The service's
# server library lets a second server share a port, so binding alone does not tell.
kd_port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# kd_service_start_on DIR PORT - starts kd-versionservice serving DIR on PORT (0: any); true
# once it has written the port it listens on.
kd_service_start_on() {
  local dir=$1 pid _
  rm -f "$dir/port"
  "$KD_WIN32_BUILD/standins/versionservice/kd-versionservice" --dir "$dir" --port "$2" 2>>"$dir/stderr" &
  pid=$!
  KD_SESSION_PIDS+=("$pid")
  for _ in $(seq 1 100); do
    [ -s "$dir/port" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# kd_service_start DIR [PORT] - a fresh DIR and the service on PORT when nobody answers there,
# otherwise on a free port.
kd_service_start() {
  KD_SERVICE_DIR=$1
  rm -rf "$KD_SERVICE_DIR" && mkdir -p "$KD_SERVICE_DIR"
  local port=${2:-0}
  if [ "$port" != 0 ] && { kd_port_answers "$port" || ! kd_service_start_on "$KD_SERVICE_DIR" "$port"; }; then
    echo "== port $port is taken: the stand-in service takes a free port"
    port=0
  fi
  if [ "$port" = 0 ] && ! kd_service_start_on "$KD_SERVICE_DIR" 0; then
    echo "kd_service_start: the stand-in version service did not start (see $KD_SERVICE_DIR/stderr)" >&2
    return 1
  fi
  KD_SERVICE_PORT=$(cat "$KD_SERVICE_DIR/port")
  KD_SERVICE_URL=http://127.0.0.1:$KD_SERVICE_PORT
}

# kd_write_endpoints FILE VERSION_URL PAGES_URL - the launcher's Endpoints.cfg: the version
# service at VERSION_URL, every web page at PAGES_URL.
kd_write_endpoints() {
  {
    echo "; Written for this run: the stand-ins it started."
    echo "[Endpoints]"
    echo "VersionService=$2"
    local key
    for key in LauncherContent PortalGameSite AccountSite GameSiteRoot; do echo "$key=$3"; done
  } | sed 's/$/\r/' >"$1"
}

# kd_show_requests - what the service received, indented.
kd_show_requests() {
  echo "== requests the stand-in service received:"
  sed 's/^/   /' "$KD_SERVICE_DIR/requests.log" 2>/dev/null || true
}
