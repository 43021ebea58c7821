#!/usr/bin/env bash
# Cross-builds static libcurl (Schannel, HTTP only) and JsonCpp for 32-bit
# Windows from Debian's source packages, into a cache outside the repository:
#
#   ${KD_DEPS_CACHE:-$HOME/.cache/kardune-deps}/i686-curl-<ver>-jsoncpp-<ver>-r<N>/
#       include/curl/*.h  include/json/*.h
#       lib/libcurl.a     lib/libjsoncpp.a   lib/cmake/...   lib/pkgconfig/...
#       .kd-deps-stamp    (written last; its presence means "complete")
#
# The last line on stdout is always that prefix; everything else goes to
# stderr or to the log file in the cache. A cached call returns at once.
# Needs what scripts/install-deps.sh installs (mingw-w64, cmake, ninja-build,
# dpkg-dev and the deb-src apt entries).
#
# Programs linking the result need -DCURL_STATICLIB (the CMake targets
# CURL::libcurl and jsoncpp_static carry it) and the Windows libraries
# ws2_32 crypt32 secur32 bcrypt advapi32.
set -euo pipefail

# Bump when the build recipe changes so existing caches are not reused.
RECIPE=2

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
toolchain="$(dirname "$here")/cmake/mingw-i686.cmake"
cache=${KD_DEPS_CACHE:-$HOME/.cache/kardune-deps}
case $cache in /*) ;; *) cache="$PWD/$cache" ;; esac
stamp_name=.kd-deps-stamp

log() { printf 'build-win-deps: %s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }

# Newest version of a source package known to apt (empty if none).
src_version() {
  local best="" v
  while read -r v; do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
  done < <(apt-cache showsrc "$1" 2>/dev/null |
           awk -v p="$1" '/^Package:/ {ok = ($2 == p)} ok && /^Version:/ {print $2}')
  printf '%s' "$best"
}

curl_ver=$(src_version curl)
json_ver=$(src_version libjsoncpp)

if [ -z "$curl_ver" ] || [ -z "$json_ver" ]; then
  # No deb-src entries: fall back to the newest complete build in the cache.
  newest=$(ls -1dt "$cache"/i686-curl-*-jsoncpp-*-r"$RECIPE"/"$stamp_name" 2>/dev/null | head -n1 || true)
  [ -n "$newest" ] || die "apt knows no source for curl/libjsoncpp; run scripts/install-deps.sh first"
  dirname "$newest"
  exit 0
fi

prefix="$cache/i686-curl-${curl_ver}-jsoncpp-${json_ver}-r${RECIPE}"
stamp="$prefix/$stamp_name"
if [ -f "$stamp" ]; then
  printf '%s\n' "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/.lock"
if ! flock -n 9; then
  log "another build holds $cache/.lock; waiting"
  flock 9
fi
if [ -f "$stamp" ]; then # built by whoever held the lock
  printf '%s\n' "$prefix"
  exit 0
fi

for tool in i686-w64-mingw32-gcc-posix i686-w64-mingw32-g++-posix cmake ninja dpkg-source apt-get; do
  command -v "$tool" >/dev/null || die "$tool not found; run scripts/install-deps.sh first"
done
[ -f "$toolchain" ] || die "missing toolchain file $toolchain"

key=$(basename "$prefix")
work="$cache/work/$key"
logfile="$cache/$key.log"
: >"$logfile"
start=$SECONDS

run() { # run a command with its output in the log; show the tail on failure
  if ! "$@" >>"$logfile" 2>&1; then
    log "failed: $*"
    tail -n 40 "$logfile" >&2
    die "see $logfile"
  fi
}

log "building $key (log: $logfile)"
rm -rf "$work" "$prefix"
mkdir -p "$work"

fetch() { # fetch: <source package> <version> -> prints unpacked directory
  local pkg=$1 ver=$2 dir
  mkdir -p "$work/src-$pkg"
  # As root apt warns that the _apt sandbox user cannot write here; harmless.
  (cd "$work/src-$pkg" && run apt-get source -q "$pkg=$ver")
  dir=$(find "$work/src-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)
  if [ -z "$dir" ] || [ ! -f "$dir/CMakeLists.txt" ]; then
    die "no unpacked CMake source for $pkg"
  fi
  printf '%s' "$dir"
}

common=(
  -G Ninja
  --no-warn-unused-cli
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG -ffunction-sections -fdata-sections"
  -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG -ffunction-sections -fdata-sections"
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_INSTALL_LIBDIR=lib
  -DCMAKE_INSTALL_INCLUDEDIR=include
  -DBUILD_SHARED_LIBS=OFF
)

log "fetching sources: libjsoncpp $json_ver, curl $curl_ver"
json_src=$(fetch libjsoncpp "$json_ver")
curl_src=$(fetch curl "$curl_ver")

log "building JsonCpp"
run cmake -S "$json_src" -B "$work/build-jsoncpp" "${common[@]}" \
  -DBUILD_STATIC_LIBS=ON \
  -DBUILD_OBJECT_LIBS=OFF \
  -DJSONCPP_WITH_TESTS=OFF \
  -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
  -DJSONCPP_WITH_EXAMPLE=OFF \
  -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF \
  -DJSONCPP_WITH_CMAKE_PACKAGE=ON
run cmake --build "$work/build-jsoncpp"
run cmake --install "$work/build-jsoncpp"

log "building libcurl"
run cmake -S "$curl_src" -B "$work/build-curl" "${common[@]}" \
  -DBUILD_CURL_EXE=OFF \
  -DBUILD_TESTING=OFF \
  -DHTTP_ONLY=ON \
  -DCURL_USE_SCHANNEL=ON \
  -DCURL_USE_OPENSSL=OFF \
  -DCURL_USE_LIBSSH2=OFF \
  -DCURL_USE_LIBSSH=OFF \
  -DCURL_USE_LIBPSL=OFF \
  -DUSE_LIBIDN2=OFF \
  -DUSE_NGHTTP2=OFF \
  -DCURL_ZLIB=OFF \
  -DCURL_BROTLI=OFF \
  -DCURL_ZSTD=OFF \
  -DCURL_DISABLE_LDAP=ON \
  -DENABLE_MANUAL=OFF \
  -DCURL_CA_BUNDLE=none \
  -DCURL_CA_PATH=none
run cmake --build "$work/build-curl"
run cmake --install "$work/build-curl"

for f in include/curl/curl.h include/json/json.h lib/libcurl.a lib/libjsoncpp.a; do
  [ -f "$prefix/$f" ] || die "install is missing $f"
done

rm -rf "$work"
rmdir "$cache/work" 2>/dev/null || true
printf 'curl %s\nlibjsoncpp %s\nrecipe %s\n' "$curl_ver" "$json_ver" "$RECIPE" >"$stamp"
log "done in $((SECONDS - start)) s"
printf '%s\n' "$prefix"
