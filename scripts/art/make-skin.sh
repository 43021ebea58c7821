#!/usr/bin/env bash
# Draws the main window's skin into Upgrader/res/art/: the background (bitmap 180), the button
# faces (bitmaps 181-191), the language label and the language selector's faces (PNG 129, 185,
# 199-202). Needs ImageMagick and the DejaVu fonts; the build itself uses the committed files.
#
# Bitmaps are 24-bit BMP; magenta (#ff00ff) is the window outline's key colour, so it appears
# only outside the background's outline and nowhere on a button face. PNGs are 8-bit RGBA
# whose fully transparent pixels are white with alpha 0.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out="$here/Upgrader/res/art"
mkdir -p "$out"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

serif=/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
sans=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
sans_cond=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf

bg_top='#1b1f2a'; bg_bottom='#10131a'; gold='#c8a24a'; gold_hi='#e6c66e'; gold_dim='#7d6630'
text='#e8e2d0'; ink='#14171f'

# bmp IN OUT: 24-bit BMP without an alpha channel.
bmp() { convert "$1" -alpha off -type truecolor "BMP3:$2"; }

# --- Background 727 x 486 -------------------------------------------------------------------
# The outline: a title tab on the left, a lowered top edge in the middle that rises again for
# the Exit button at the top right, bevelled side notches and rounded lower corners.
W=727; H=486
outline='0,14 14,0 236,0 252,12 628,12 644,0 726,0 726,150 721,158 721,330 726,338 726,485
 0,485 0,338 5,330 5,158 0,150'
convert -size ${W}x${H} xc:black -fill white +antialias -stroke none -draw "polygon $outline" \
  \( -size ${W}x${H} xc:black -fill white -draw 'roundrectangle 0,-40 726,485 16,16' \) \
  -compose multiply -composite "$tmp/mask.png"
# A one-pixel gold rim just inside the outline.
convert "$tmp/mask.png" -morphology EdgeIn Square:1 "$tmp/rim.png"
convert -size ${W}x${H} gradient:"$bg_top-$bg_bottom" \
  -fill none -stroke '#232838' -strokewidth 1 +antialias -draw 'line 0,32 726,32' \
  -fill '#0b0d12' -stroke "$gold" -draw 'rectangle 9,43 720,444' \
  -fill none -stroke "$gold_dim" -draw 'rectangle 7,41 722,446' \
  -fill '#0e1016' -draw 'roundrectangle 284,449 538,481 4,4' \
  -stroke none -fill "$gold" -antialias -font "$serif" -pointsize 22 -annotate +22+25 'Kardune' \
  -fill "$gold_dim" -font "$sans" -pointsize 9 -annotate +132+24 'LAUNCHER' \
  "$tmp/face.png"
convert "$tmp/face.png" \( -size ${W}x${H} xc:"$gold" \) "$tmp/rim.png" -composite "$tmp/face2.png"
convert -size ${W}x${H} xc:'#ff00ff' "$tmp/face2.png" "$tmp/mask.png" -composite "$tmp/bg.png"
bmp "$tmp/bg.png" "$out/bg.bmp"

# --- Button faces ---------------------------------------------------------------------------
# button W H FILL1 FILL2 BORDER TEXTCOLOUR POINTSIZE LABEL SHIFT OUT
button() {
  local w=$1 h=$2 f1=$3 f2=$4 border=$5 fg=$6 pt=$7 label=$8 shift=$9 file=${10}
  convert -size "${w}x${h}" gradient:"$f1-$f2" \
    -fill none -stroke "$border" -strokewidth 1 +antialias -draw "rectangle 0,0 $((w - 1)),$((h - 1))" \
    -stroke none -fill "$fg" -antialias -font "$sans_cond" -pointsize "$pt" -gravity center \
    -annotate "+$shift+$shift" "$label" "$tmp/b.png"
  bmp "$tmp/b.png" "$out/$file"
}
# Game Start 177 x 37: normal 181, hover 191, pressed 190.
button 177 37 '#e0bd62' '#9c7a2c' "$gold_hi" "$ink" 15 'GAME START' 0 btn_start_normal.bmp
button 177 37 '#f6d98a' '#b89140' '#fff1c4' "$ink" 15 'GAME START' 0 btn_start_hover.bmp
button 177 37 '#8a6a24' '#c8a24a' "$gold_dim" '#2a2010' 15 'GAME START' 1 btn_start_pressed.bmp
# Exit 72 x 17: normal 184, hover and pressed 183.
button 72 17 '#262b38' '#1a1e28' "$gold_dim" "$text" 9 'Exit' 0 btn_exit_normal.bmp
button 72 17 '#7a2626' '#4e1818' '#d06060' '#ffffff' 9 'Exit' 0 btn_exit_hover.bmp
# Homepage 95 x 20: normal 182, hover 188, pressed 186; Register: 189, 187, 185.
for pair in 'Homepage:home' 'Register:register'; do
  label=${pair%%:*}; name=${pair##*:}
  button 95 20 '#262b38' '#1a1e28' "$gold_dim" "$text" 10 "$label" 0 "btn_${name}_normal.bmp"
  button 95 20 '#343b4d' '#242938' "$gold" "$gold_hi" 10 "$label" 0 "btn_${name}_hover.bmp"
  button 95 20 "$gold_dim" "$gold" "$gold_hi" "$ink" 10 "$label" 1 "btn_${name}_pressed.bmp"
done

# --- PNG images (RGBA, transparent pixels white with alpha 0) ---------------------------------
# Removes the colour of every fully transparent pixel and writes 8-bit RGBA.
png() { convert "$1" -background white -alpha background -strip -define png:exclude-chunks=date,time -define png:color-type=6 "PNG32:$2"; }

# Label 185, 130 x 28: "Language Selection" on a transparent ground.
convert -size 130x28 xc:none -fill "$text" -font "$sans" -pointsize 11 -gravity center \
  -annotate +0+0 'Language Selection' "$tmp/label.png"
png "$tmp/label.png" "$out/language_selection.png"

# Selector faces 117 x 24: a rounded box in the upper 20 rows with a drop arrow at the right.
face() {
  local fill=$1 border=$2 arrow=$3 file=$4
  convert -size 117x24 xc:none -fill "$fill" -stroke "$border" -strokewidth 1 \
    -draw 'roundrectangle 0,0 116,19 4,4' \
    -stroke none -fill "$arrow" -draw 'polygon 104,8 112,8 108,13' "$tmp/f.png"
  png "$tmp/f.png" "$out/$file"
}
face '#1b1f2aee' "$gold_dim" "$gold" combo_normal.png
face '#2a3040f0' "$gold" "$gold_hi" combo_hover.png
face '#0e1016f5' "$gold_hi" "$gold_hi" combo_dropped.png

# List items 117 x 20: 201 under the selection highlight, 200 otherwise.
convert -size 117x20 xc:none -fill '#c8a24ad8' -draw 'roundrectangle 0,0 116,18 3,3' \
  -fill '#e6c66e' -draw 'rectangle 0,2 2,16' "$tmp/sel.png"
png "$tmp/sel.png" "$out/list_selected.png"
convert -size 117x20 xc:none -fill '#1b1f2ae6' -draw 'rectangle 0,0 116,18' "$tmp/item.png"
png "$tmp/item.png" "$out/list_item.png"

# Every PNG has transparent pixels, and every one of them is white.
for f in language_selection combo_normal combo_hover combo_dropped list_selected list_item; do
  clear=$(convert "$out/$f.png" txt:- | grep -c 'srgba(255,255,255,0)' || true)
  other=$(convert "$out/$f.png" txt:- | grep -E ',0\)$' | grep -vc 'srgba(255,255,255,0)' || true)
  if [ "$clear" = 0 ] || [ "$other" != 0 ]; then
    echo "$f.png: $clear white transparent pixels, $other other transparent ones" >&2
    exit 1
  fi
done
ls "$out"
