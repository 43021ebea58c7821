#!/usr/bin/env bash
# Draws the launcher's icon (16, 24, 32, 48, 64 and 256 pixels) into Upgrader/res/art/Upgrader.ico.
# Needs ImageMagick and the DejaVu fonts; the build itself uses the committed file.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out="$here/Upgrader/res/art/Upgrader.ico"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
font=/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
convert -size 256x256 xc:none \
  -fill '#1b1f2a' -stroke '#c8a24a' -strokewidth 10 -draw 'roundrectangle 8,8 247,247 44,44' \
  -fill '#c8a24a' -stroke none -font "$font" -pointsize 190 -gravity center -annotate +0+8 'K' \
  "$tmp/icon256.png"
sizes=()
for s in 16 24 32 48 64; do
  convert "$tmp/icon256.png" -resize ${s}x${s} "$tmp/icon$s.png"
  sizes+=("$tmp/icon$s.png")
done
convert "${sizes[@]}" "$tmp/icon256.png" "$out"
echo "$out"
