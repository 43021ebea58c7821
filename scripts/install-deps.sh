#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test the launcher.
# Idempotent: a machine that already has everything returns in well under a second.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ mingw-w64 wine wine64 wine32:i386
  xvfb openbox xdotool imagemagick icoutils
  googletest libgtest-dev libbenchmark-dev libcpp-httplib-dev libjsoncpp-dev
  clang libclang-rt-14-dev dpkg-dev patch python3 zlib1g-dev
)

missing=()
have_i386=$(dpkg --print-foreign-architectures | grep -cx i386 || true)
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done

src_list=/etc/apt/sources.list.d/kardune-deb-src.sources
need_update=0
if [ "$have_i386" = 0 ]; then dpkg --add-architecture i386; need_update=1; fi
if [ ! -f "$src_list" ]; then
  # Source packages from the same mirrors the machine already uses.
  sed -n '/^Types:/s/.*/Types: deb-src/;p' /etc/apt/sources.list.d/debian.sources > "$src_list"
  need_update=1
fi
if [ "${#missing[@]}" -gt 0 ] || [ "$need_update" = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  [ "${#missing[@]}" -gt 0 ] && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
exit 0
