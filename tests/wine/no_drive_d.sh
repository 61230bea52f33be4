#!/bin/bash
# Without a drive D: the plan file and the settings file live in the folder
# of zrtk.exe: the settings kept there point the program at the demo portal,
# the notice says where the plan is kept once the draws have come, and the
# plan area's text lands in that folder's plan file.
#   no_drive_d.sh ZRTK_EXE BUILD_DIR   (run through tools/wine-env)
# The prefix's D: link is taken away for this test and put back at its end.
set -euo pipefail
exe=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$here/wine_lib.bash"
zr_use_forms "$repo" "$build" || zr_fail "zr_peek.exe could not be built"
portal=$(zr_portal_path "$repo") || zr_fail "no demo portal (ZR_PORTAL, or build/host could not be built)"

work=$(mktemp -d)
# A folder with a Chinese name, as a player's download folder may have.
folder=$work/下载
mkdir -p "$folder"
cp "$exe" "$folder/zrtk.exe"
link=$WINEPREFIX/dosdevices/d:
drive_d=$(readlink "$link" || true)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "${ZR_PORTAL_PID:-}" ] && kill "$ZR_PORTAL_PID" 2>/dev/null || true
  [ -n "$drive_d" ] && ln -sfn "$drive_d" "$link"
  rm -rf "$work"
}
trap cleanup EXIT
rm -f "$link"

zr_start_portal "$portal" "$work" --days 2 || zr_fail "the demo portal did not start"
zr_write_portal_key "$folder/保存配置ZRTK.ini" "$ZR_PORTAL_ADDRESS"

wine "$folder/zrtk.exe" >"$work/zrtk.out" 2>&1 &
pid=$!
win=$(zr_wait_window "$pid" "$ZR_MAIN_CAPTION" 120) || zr_fail "the main window did not appear"

shown=$(winepath -w "$folder" 2>/dev/null | tr -d '\r')
expected="温馨提示：没有可写的D盘,计划区保存在：$shown"
notice_is() { zr_text_is 状态条 "$expected"; }
rows_above() { [ "$(zr_rows)" -gt "$1" ] 2>/dev/null; }
zr_wait_for 60 rows_above 0 || zr_fail "the draw list stayed empty: the settings in $shown were not read"
zr_wait_for 30 notice_is || zr_fail "the notice says '$(zr_text 状态条)', not '$expected'"

zr_type_into 编辑框_计划区 "041 plan" || zr_fail "the plan area holds '$(zr_plan)'"
zr_wait_for 10 zr_file_holds "$folder/计划区.txt" "041 plan" ||
  zr_fail "the plan file beside zrtk.exe does not hold the plan area's text"

zr_close "$win"
zr_wait_exit "$pid" 20 || zr_fail "zrtk.exe still runs 20 s after its window was closed"
pid=""
[ "$ZR_EXIT_CODE" = 0 ] || zr_fail "zrtk.exe ended with exit code $ZR_EXIT_CODE"
zr_file_holds "$folder/计划区.txt" "041 plan" || zr_fail "after closing, the plan file lost the plan"
echo "no_drive_d: both files beside zrtk.exe, the notice named the folder"
