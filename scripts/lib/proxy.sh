# Sourced by run.sh after services.sh: the stand-in forward proxy on 127.0.0.1 and the Wine
# account's Internet settings that send the launcher through it. What is started here is ended
# with the session.
#
# After kd_proxy_start: KD_PROXY_DIR (its port file and requests.log) and KD_PROXY_PORT.

# Host names only the proxy knows: a request that goes direct cannot reach them.
KD_PROXIED_VERSION_HOST=kd-version.test
KD_PROXIED_PAGES_HOST=kd-web.test

# kd_proxy_start DIR SERVICE_PORT - a fresh DIR and kd-proxy routing both host names to the
# stand-in service on SERVICE_PORT.
kd_proxy_start() {
  KD_PROXY_DIR=$1
  rm -rf "$KD_PROXY_DIR" && mkdir -p "$KD_PROXY_DIR"
  "$KD_WIN32_BUILD/standins/proxy/kd-proxy" --dir "$KD_PROXY_DIR" \
    --route "$KD_PROXIED_VERSION_HOST=$2" --route "$KD_PROXIED_PAGES_HOST=$2" 2>>"$KD_PROXY_DIR/stderr" &
  local pid=$! _
  KD_SESSION_PIDS+=("$pid")
  for _ in $(seq 1 100); do
    if [ -s "$KD_PROXY_DIR/port" ]; then KD_PROXY_PORT=$(cat "$KD_PROXY_DIR/port"); return 0; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "kd_proxy_start: the stand-in proxy did not start (see $KD_PROXY_DIR/stderr)" >&2
  return 1
}

# kd_connection_settings FLAGS PROXY BYPASS SCRIPT_URL - the hex of the binary value WinHTTP
# reads (version, counter, flags, then three length-prefixed texts). FLAGS: 1 direct,
# 2 manual proxy, 4 script address, 8 auto-detect.
kd_connection_settings() {
  python3 -c 'import struct, sys
flags = int(sys.argv[1]); texts = [a.encode() for a in sys.argv[2:5]]
value = struct.pack("<III", 0x46, 0, flags) + b"".join(struct.pack("<I", len(t)) + t for t in texts) + bytes(32)
print(value.hex())' "$@"
}

# kd_use_manual_proxy HOST:PORT - the account's manual proxy, for WinHTTP (the version check)
# and for WinINet (the banner browser), in the session's prefix.
kd_use_manual_proxy() {
  local key='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
  wine reg add "$key\\Connections" /v DefaultConnectionSettings /t REG_BINARY \
    /d "$(kd_connection_settings 3 "$1" '' '')" /f >/dev/null 2>&1
  wine reg add "$key" /v ProxyEnable /t REG_DWORD /d 1 /f >/dev/null 2>&1
  wine reg add "$key" /v ProxyServer /t REG_SZ /d "$1" /f >/dev/null 2>&1
}

# kd_show_proxy_requests - the proxy's record lines, indented.
kd_show_proxy_requests() {
  echo "== requests the stand-in proxy received:"
  sed 's/^/   /' "$KD_PROXY_DIR/requests.log" 2>/dev/null || true
}
