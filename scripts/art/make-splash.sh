#!/usr/bin/env bash
# Draws the splash picture, Upgrader/res/art/splash.bmp (534 x 94, 24 bits per pixel), in the
# house look: dark background, gold accent, light text. The output is committed, so building
# the launcher needs no image tools; run this again only to change the picture.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=Upgrader/res/art/splash.bmp
fonts=/usr/share/fonts/truetype/dejavu
bg='#14171f' gold='#c8a24a' text='#e8e2d0'

convert -size 534x94 "gradient:#1b1f2a-$bg" \
  -fill none -stroke "$gold" -strokewidth 1 -draw "rectangle 3,3 530,90" \
  -stroke "#5a4a24" -draw "rectangle 6,6 527,87" \
  -stroke none -fill "$gold" -draw "polygon 40,47 52,35 64,47 52,59" \
  -fill "$bg" -draw "polygon 46,47 52,41 58,47 52,53" \
  -font "$fonts/DejaVuSerif-Bold.ttf" -pointsize 34 -fill "$gold" -annotate +80+55 "Kardune" \
  -fill "$gold" -draw "rectangle 80,64 246,65" \
  -font "$fonts/DejaVuSans.ttf" -pointsize 12 -fill "$text" -annotate +80+80 "Checking the game client version..." \
  -font "$fonts/DejaVuSans.ttf" -pointsize 10 -fill "#8a8476" -gravity SouthEast -annotate +14+12 "Launcher" \
  -alpha off -type TrueColor "BMP3:$out"
identify "$out"
