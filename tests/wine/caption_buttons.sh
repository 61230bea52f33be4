#!/bin/bash
# The main window's caption buttons (minimise, maximise, close) are drawn as
# buttons: Wine paints their glyphs with the Marlett font, and a prefix
# without it shows the letters "0 1 r" in their place. The buttons' corner of
# a screenshot is compared with tests/wine/reference/caption-buttons.png:
# the mean difference of the pixels (RMSE, 0 to 1) has to stay under the
# tolerance. Measured: the same prefix gives 0; the letters are 0.15 away.
#   caption_buttons.sh ZRTK_EXE BUILD_DIR   (run through tools/wine-env)
#
# With --reference the corner is saved as the reference instead (look at it
# before committing it: build/screenshots/caption-buttons.png).
set -euo pipefail
exe=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$here/wine_lib.bash"
zr_use_forms "$repo" "$build" || zr_fail "zr_peek.exe could not be built"

reference=$here/reference/caption-buttons.png
tolerance=0.05
# The corner: from the window's top right, this wide and high.
corner_w=80
corner_h=24

work=$(mktemp -d)
drive_d=$repo/build/drive_d
shots=$repo/build/screenshots
files=("$drive_d/保存配置ZRTK.ini" "$drive_d/计划区.txt" "$drive_d/开奖历史.csv")
zr_keep_files "$work" "${files[@]}"
rm -f "${files[2]}"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  zr_restore_files "$work" "${files[@]}"
  rm -rf "$work"
}
trap cleanup EXIT

wine "$exe" >"$work/zrtk.log" 2>&1 &
pid=$!
win=$(zr_wait_window "$pid" "$ZR_MAIN_CAPTION" 120) || zr_fail "the main window did not appear"
zr_wait_for 30 zr_peek rect main -1 || zr_fail "zr_peek does not find the main window"
# The active window's caption, as a player sees it.
front() { [[ "$(zr_peek state main -1)" == *front ]]; }
zr_wait_for 10 front || zr_fail "the main window is '$(zr_peek state main -1)', not in front"

mkdir -p "$shots"
zr_screenshot "$shots/caption.png" 10
read -r x y w _ <<<"$(zr_peek rect main -1)"
convert "$shots/caption.png" -crop "${corner_w}x${corner_h}+$((x + w - corner_w))+$y" +repage \
  "$shots/caption-buttons.png"

if [ "${3:-}" = --reference ]; then
  mkdir -p "$(dirname "$reference")"
  convert "$shots/caption-buttons.png" -strip "PNG24:$reference"
  echo "caption_buttons: reference saved to $reference"
else
  [ -f "$reference" ] || zr_fail "no reference $reference"
  # compare writes "absolute (normalised)": the normalised one, 0 for the same picture.
  distance=$(compare -metric RMSE "$shots/caption-buttons.png" "$reference" null: 2>&1 |
    sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
  [ -n "$distance" ] || zr_fail "compare could not measure the caption buttons against $reference"
  awk -v d="$distance" -v t="$tolerance" 'BEGIN { exit !(d <= t) }' ||
    zr_fail "the caption buttons differ from $reference by $distance (tolerance $tolerance): see $shots/caption-buttons.png"
fi

zr_close "$win"
zr_wait_exit "$pid" 20 || zr_fail "zrtk.exe still runs 20 s after its window was closed"
pid=""
echo "caption_buttons: the buttons match the reference (difference ${distance:-none}, tolerance $tolerance)"
