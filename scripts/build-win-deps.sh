#!/usr/bin/env bash
# Cross-builds static libcurl (Schannel, HTTP only), JsonCpp, libspng and zlib for
# 32-bit Windows from Debian's source packages, into a cache outside the repository:
#
#   ${KD_DEPS_CACHE:-$HOME/.cache/kardune-deps}/i686-curl-<ver>-jsoncpp-<ver>-spng-<ver>-zlib-<ver>-r<N>/
#       include/curl/*.h  include/json/*.h  include/spng.h  include/zlib.h  include/zconf.h
#       lib/libcurl.a     lib/libjsoncpp.a  lib/libspng.a   lib/libz.a      lib/cmake/...
#       src/libspng/      libspng's own source, for the native build (sanitizers, fuzzers)
#       .kd-deps-stamp    (written last; its presence means "complete"; names what was built)
#
# The last line on stdout is always that prefix; everything else goes to
# stderr or to the log file in the cache. A cached call returns at once.
# Needs what scripts/install-deps.sh installs (mingw-w64, cmake, ninja-build,
# dpkg-dev and the deb-src apt entries).
#
# Programs linking the result need -DCURL_STATICLIB (the CMake targets
# CURL::libcurl and jsoncpp_static carry it) and the Windows libraries
# ws2_32 crypt32 secur32 bcrypt advapi32. libcurl carries scripts/patches/curl-lazy-sspi.patch:
# it loads the system's security packages (secur32) on the first call that needs them (TLS,
# NTLM or Negotiate), not in curl_global_init, so a plain HTTP transfer never loads them.
# JsonCpp carries scripts/patches/jsoncpp-no-iostream.patch: it includes no <iostream>, so a
# program linking it does not build the standard streams and the locale before main (under
# Wine a quarter of a MiB less in the process at WinMain). libspng is built with -DSPNG_STATIC
# (its users define it too) and without its SSE2 code: the launcher runs on any
# i686, and the native fuzzers exercise the same plain-C code paths.
set -euo pipefail

# Bump when the build recipe changes so existing caches are not reused.
RECIPE=5

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
toolchain="$(dirname "$here")/cmake/mingw-i686.cmake"
cache=${KD_DEPS_CACHE:-$HOME/.cache/kardune-deps}
case $cache in /*) ;; *) cache="$PWD/$cache" ;; esac
stamp_name=.kd-deps-stamp

log() { printf 'build-win-deps: %s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }

# Versions of a source package known to apt, newest first (none if apt knows none).
src_versions() {
  local sorted=() v i
  while read -r v; do # insertion sort by dpkg's ordering; a handful of versions at most
    i=${#sorted[@]}
    while [ "$i" -gt 0 ] && dpkg --compare-versions "$v" gt "${sorted[i-1]}"; do
      sorted[i]=${sorted[i-1]}; i=$((i - 1))
    done
    sorted[i]=$v
  done < <(apt-cache showsrc "$1" 2>/dev/null |
           awk -v p="$1" '/^Package:/ {ok = ($2 == p)} ok && /^Version:/ {print $2}' | sort -u)
  [ "${#sorted[@]}" -eq 0 ] || printf '%s\n' "${sorted[@]}"
}
# A version without its epoch, for file names.
no_epoch() { printf '%s' "${1#*:}"; }

curl_vers=$(src_versions curl)
json_vers=$(src_versions libjsoncpp)
spng_vers=$(src_versions libspng)
zlib_vers=$(src_versions zlib)

if [ -z "$curl_vers" ] || [ -z "$json_vers" ] || [ -z "$spng_vers" ] || [ -z "$zlib_vers" ]; then
  # No deb-src entries: fall back to the newest complete build in the cache.
  newest=$(ls -1dt "$cache"/i686-curl-*-r"$RECIPE"/"$stamp_name" 2>/dev/null | head -n1 || true)
  [ -n "$newest" ] || die "apt knows no source for curl/libjsoncpp/libspng/zlib; run scripts/install-deps.sh first"
  dirname "$newest"
  exit 0
fi

# The cache is named by the newest version of each; the stamp names the ones actually built.
curl_ver=$(head -n1 <<<"$curl_vers")
json_ver=$(head -n1 <<<"$json_vers")
spng_ver=$(head -n1 <<<"$spng_vers")
zlib_ver=$(head -n1 <<<"$zlib_vers")
prefix="$cache/i686-curl-${curl_ver}-jsoncpp-${json_ver}-spng-${spng_ver}-zlib-$(no_epoch "$zlib_ver")-r${RECIPE}"
stamp="$prefix/$stamp_name"
# A cache built from an older version than apt lists (the mirror did not serve the newest)
# says so on every call: it may lack fixes. Removing the prefix makes the next call try again.
warn_if_older() {
  local pkg newest built
  for pkg in curl libjsoncpp libspng zlib; do
    case $pkg in
      curl) newest=$curl_ver ;; libjsoncpp) newest=$json_ver ;; libspng) newest=$spng_ver ;; zlib) newest=$zlib_ver ;;
    esac
    built=$(awk -v p="$pkg" '$1 == p {print $2}' "$stamp")
    if [ -n "$built" ] && [ "$built" != "$newest" ]; then
      log "warning: $pkg built from $built, not the newest $newest (not served when built); rm -rf '$prefix' to retry"
    fi
  done
}

if [ -f "$stamp" ]; then
  warn_if_older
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
  warn_if_older
  printf '%s\n' "$prefix"
  exit 0
fi

for tool in i686-w64-mingw32-gcc-posix i686-w64-mingw32-g++-posix i686-w64-mingw32-ar cmake ninja dpkg-source apt-get patch; do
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

# fetch: <source package> <versions, newest first> <file the source must have>
# Unpacks the newest version a mirror serves into $work/src-<package> and records it in
# built_<package>. A mirror may list a version whose files it no longer serves: the next
# older one is taken then.
fetch() {
  local pkg=$1 vers=$2 needs=$3 ver dir
  for ver in $vers; do
    rm -rf "$work/src-$pkg"
    mkdir -p "$work/src-$pkg"
    # As root apt warns that the _apt sandbox user cannot write here; harmless.
    if (cd "$work/src-$pkg" && apt-get source -q "$pkg=$ver" >>"$logfile" 2>&1); then
      dir=$(find "$work/src-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)
      [ -n "$dir" ] && [ -f "$dir/$needs" ] || die "no unpacked source with $needs for $pkg $ver"
      [ "$ver" = "$(head -n1 <<<"$vers")" ] || log "$pkg: newest version not served; using $ver"
      printf -v "built_${pkg}" '%s' "$ver"
      src_dir=$dir
      return 0
    fi
    log "$pkg $ver: fetch failed"
  done
  die "could not fetch any version of $pkg (see $logfile)"
}

# static_c_lib: <library file> <source dir> <extra flags (one word each)> -- <C files>...
# Compiles the files with the cross compiler and archives them; for libraries whose own build
# would make a DLL or needs more than a compiler.
static_c_lib() {
  local lib=$1 dir=$2 objs=() f obj
  shift 2
  local flags=()
  while [ "$1" != -- ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$work/obj-$(basename "$lib" .a)"
  for f in "$@"; do
    obj="$work/obj-$(basename "$lib" .a)/$(basename "$f" .c).o"
    run i686-w64-mingw32-gcc-posix -Os -DNDEBUG -ffunction-sections -fdata-sections "${flags[@]}" \
      -c "$dir/$f" -o "$obj"
    objs+=("$obj")
  done
  run i686-w64-mingw32-ar rcs "$prefix/lib/$lib" "${objs[@]}"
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

log "fetching sources: libjsoncpp, curl, libspng, zlib"
fetch libjsoncpp "$json_vers" CMakeLists.txt; json_src=$src_dir
run patch -p1 --forward -d "$json_src" -i "$here/patches/jsoncpp-no-iostream.patch"
fetch curl "$curl_vers" CMakeLists.txt; curl_src=$src_dir
run patch -p1 --forward -d "$curl_src" -i "$here/patches/curl-lazy-sspi.patch"
fetch libspng "$spng_vers" spng/spng.c; spng_src=$src_dir
fetch zlib "$zlib_vers" inflate.c; zlib_src=$src_dir
mkdir -p "$prefix/include" "$prefix/lib"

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

log "building zlib"
cp "$zlib_src/zlib.h" "$zlib_src/zconf.h" "$prefix/include/"
static_c_lib libz.a "$zlib_src" -- adler32.c crc32.c deflate.c infback.c inffast.c inflate.c inftrees.c \
  trees.c zutil.c compress.c uncompr.c gzclose.c gzlib.c gzread.c gzwrite.c

log "building libspng"
cp "$spng_src/spng/spng.h" "$prefix/include/"
static_c_lib libspng.a "$spng_src/spng" -DSPNG_STATIC -DSPNG_DISABLE_OPT "-I$prefix/include" -- spng.c
# The same source for the native build, which compiles it with its own sanitizer flags.
mkdir -p "$prefix/src/libspng"
cp "$spng_src/spng/spng.c" "$spng_src/spng/spng.h" "$spng_src/LICENSE" "$prefix/src/libspng/"

for f in include/curl/curl.h include/json/json.h include/spng.h include/zlib.h \
         lib/libcurl.a lib/libjsoncpp.a lib/libspng.a lib/libz.a src/libspng/spng.c; do
  [ -f "$prefix/$f" ] || die "install is missing $f"
done

rm -rf "$work"
rmdir "$cache/work" 2>/dev/null || true
printf 'curl %s\nlibjsoncpp %s\nlibspng %s\nzlib %s\nrecipe %s\n' \
  "$built_curl" "$built_libjsoncpp" "$built_libspng" "$built_zlib" "$RECIPE" >"$stamp"
log "done in $((SECONDS - start)) s"
warn_if_older
printf '%s\n' "$prefix"
