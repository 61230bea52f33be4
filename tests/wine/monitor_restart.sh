#!/bin/bash
# The real zrtk.exe under Wine while the demo portal fails around manual
# updates (按钮_手动更新), in manual mode: with today's page failing the list
# keeps every row and the notice names today; with the portal stopped the
# list keeps every row and the notice says that no draw came. The portal
# then starts again on the same port with the next draw published: the next
# click lists it without announcing it, and the next check of automatic
# mode announces it once, with one plan line; the plan file equals the plan
# area and no period has two lines.
#
#   tools/wine-env tests/wine/monitor_restart.sh ZRTK_EXE BUILD_DIR
#
# Every step waits on a condition with a time limit. On a failure the screen
# goes to build/screenshots/monitor_restart-failed.png.
set -euo pipefail

exe=$1
build=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
shots=$repo/build/screenshots
drive_d=$repo/build/drive_d
. "$here/wine_lib.bash"
mkdir -p "$shots" "$drive_d"

work=$(mktemp -d)
zrtk_pid=""
ZR_WATCH_PID=""
settings=$drive_d/保存配置ZRTK.ini
plan_file=$drive_d/计划区.txt
control=$work/portal.control
log=$work/portal.log

fail() {
  echo "FAIL monitor_restart.sh: $*" >&2
  import -window root "$shots/monitor_restart-failed.png" 2>/dev/null || true
  echo "--- notice: $(zr_text 状态条1 2>/dev/null || true)" >&2
  echo "--- portal, last answers:" >&2
  tail -n 6 "$log" "$work/portal.err" >&2 2>/dev/null || true
  exit 1
}
step() { echo "monitor_restart.sh: $*"; }

portal=$(zr_portal_path "$repo") || fail "no demo portal (ZR_PORTAL, or build/host could not be built)"
zr_use_forms "$repo" "$build" || fail "zr_peek.exe could not be built"

zr_keep_files "$work" "$settings" "$plan_file"
cleanup() {
  [ -n "$ZR_WATCH_PID" ] && kill "$ZR_WATCH_PID" 2>/dev/null || true
  [ -n "$zrtk_pid" ] && kill "$zrtk_pid" 2>/dev/null || true
  [ -n "${ZR_PORTAL_PID:-}" ] && kill "$ZR_PORTAL_PID" 2>/dev/null || true
  zr_restore_files "$work" "$settings" "$plan_file"
  rm -rf "$work"
}
trap cleanup EXIT

# Today's page is the one that fails: the day must not change meanwhile.
zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
today=$(date +%F)

DONE="温馨提示：<开奖获取完毕!>"
NOTHING_CAME="温馨提示：未获取到开奖,请检查网络或日期!"
TODAY_MISSING="温馨提示：未获取到${today}的开奖,请稍后再试!"
MANUAL="温馨提示：手动开奖已开启,请勿忘开奖时间"

zr_portal_control "$control" "today 40"
zr_start_portal "$portal" "$work" --days 2 --control "$control" --log "$log" || fail "the demo portal did not start"
zr_write_portal_key "$settings" "$ZR_PORTAL_ADDRESS"
rm -f "$plan_file"

rows_are() { [ "$(zr_rows)" = "$1" ]; }
notice_is() { zr_text_is 状态条1 "$1"; }
chimes() { zr_chimes "$work/zrtk.out"; }
notifications() { zr_windows_seen "$work/notify.ids"; }
notifications_reach() { [ "$(notifications)" -ge "$1" ]; }
planned() { [ "$(zr_plan_lines_for "$1")" -ge 1 ]; }

# --- start: the list ends at today's 40th draw, a search has run, manual mode ---------

WINEDEBUG=trace+winmm wine "$exe" >"$work/zrtk.out" 2>&1 &
zrtk_pid=$!
zr_watch_windows '更新开奖咯' "$work/notify.ids"
zr_wait_window "$zrtk_pid" "$ZR_MAIN_CAPTION" 60 >/dev/null || fail "the main window did not appear"
zr_wait_for 30 zr_peek rect main "$(zr_id 按钮_搜索)" || fail "zr_peek does not find the main window"
zr_wait_for 60 rows_are 160 || fail "the draw list holds $(zr_rows) rows, not yesterday's 120 and today's 40"
zr_wait_for 10 zr_text_is 标签_最新一期期号 040 || fail "the latest period shows '$(zr_text 标签_最新一期期号)'"
zr_small_search || fail "the search did not end with result numbers ('$(zr_text 标签_注数)')"
zr_click 单选框_手动开奖
zr_wait_for 10 notice_is "$MANUAL" || fail "manual mode did not start"
list=$(zr_cells)
[ "$(grep -c . <<<"$list")" = 160 ] || fail "zr_peek read $(grep -c . <<<"$list") rows of the draw list"
step "started: 160 rows, latest 040 $(zr_text 标签_最新一期号码); search: $(zr_text 标签_注数); manual mode"

# A failed update keeps every row, the labels on the last one, and announces nothing.
list_kept() {
  [ "$(zr_cells)" = "$list" ] || fail "$1: the draw list changed ($(zr_rows) rows)"
  zr_latest_agrees || fail "$1: the latest-draw labels differ from the last row"
  zr_text_is 标签_最新一期期号 040 || fail "$1: the latest period shows '$(zr_text 标签_最新一期期号)'"
  [ -z "$(zr_plan | grep .)" ] || fail "$1: the plan area holds '$(zr_plan)'"
  [ "$(chimes)" = 0 ] || fail "$1: $(chimes) chimes were asked for"
  [ "$(notifications)" = 0 ] || fail "$1: $(notifications) notification windows appeared"
}

# --- today's page failing: the update names today -------------------------------------

zr_portal_control "$control" "today 40" "fail-today 503"
zr_click 按钮_手动更新
zr_wait_for 30 notice_is "$TODAY_MISSING" || fail "today's page failing: the notice reads '$(zr_text 状态条1)'"
list_kept "today's page failing"
step "today's page failing: '$TODAY_MISSING', all 160 rows kept"

# --- the portal stopped: nothing came -----------------------------------------------

zr_stop_portal 10 || fail "the demo portal did not stop"
zr_click 按钮_手动更新
zr_wait_for 30 notice_is "$NOTHING_CAME" || fail "portal stopped: the notice reads '$(zr_text 状态条1)'"
list_kept "portal stopped"
step "portal stopped: '$NOTHING_CAME', all 160 rows kept"

# --- the portal back on the same port, 041 published meanwhile -------------------------

zr_portal_control "$control" "today 41"
zr_restart_portal "$portal" "$work" --days 2 --control "$control" --log "$log" ||
  fail "the demo portal did not start again on ${ZR_PORTAL_ADDRESS##*:}"
zr_click 按钮_手动更新
zr_wait_for 30 rows_are 161 || fail "the update after the restart did not list 041 ($(zr_rows) rows)"
zr_wait_for 10 notice_is "$DONE" || fail "the update after the restart ended with '$(zr_text 状态条1)'"
zr_wait_for 10 zr_text_is 标签_最新一期期号 041 || fail "the latest period shows '$(zr_text 标签_最新一期期号)'"
zr_latest_agrees || fail "the latest-draw labels differ from the last row"
[ "$(zr_cells | head -n 160)" = "$list" ] || fail "the rows before 041 changed"
# A manual update only lists.
[ -z "$(zr_plan | grep .)" ] || fail "the manual update added to the plan: '$(zr_plan)'"
[ "$(chimes)" = 0 ] || fail "the manual update asked for $(chimes) chimes"
[ "$(notifications)" = 0 ] || fail "the manual update opened $(notifications) notification windows"
step "portal restarted on the same port: the update lists 041 and announces nothing"

# --- the next check announces 041, once ---------------------------------------------------

zr_type_into 编辑框_自动开奖时间 2 || fail "编辑框_自动开奖时间 holds '$(zr_text 编辑框_自动开奖时间)'"
zr_click 单选框_自动开奖
zr_wait_for 20 planned 041 || fail "the check after the update gave 041 no plan line: '$(zr_plan)'"
zr_wait_for 10 notifications_reach 1 || fail "the check after the update opened no notification window"
# Later checks and one more update must not announce 041 again.
zr_wait_answers 30 "$log" "$today" "200 41" 2 || fail "the program did not check again"
zr_wait_for 10 zr_search_done || fail "the search that 041 started did not end"
zr_click 按钮_手动更新
zr_wait_answers 30 "$log" "$today" "200 41" 3 || fail "the program did not check again after the update"
[ "$(zr_rows)" = 161 ] || fail "the list holds $(zr_rows) rows"
[ "$(notifications)" = 1 ] || fail "041 brought $(notifications) notification windows"
[ "$(chimes)" = 1 ] || fail "041 brought $(chimes) chimes"
[ "$(zr_plan_lines_for 041)" = 1 ] || fail "the plan holds $(zr_plan_lines_for 041) lines for 041"
line=$(zr_plan | grep .)
[ "$(grep -c . <<<"$line")" = 1 ] || fail "the plan holds other lines: '$line'"
zr_wait_for 10 zr_file_holds "$plan_file" "$(zr_plan)" || fail "the plan file differs from the plan area"
step "the next check announced 041 once: one notification window, one chime, one plan line '$line'"

# --- close -------------------------------------------------------------------------------

plan=$(zr_plan)
zr_close "$(xdotool search --onlyvisible --name "$ZR_MAIN_CAPTION" | head -n 1)"
zr_wait_exit "$zrtk_pid" 20 || fail "zrtk.exe still runs 20 s after its window was closed"
zrtk_pid=""
[ "$ZR_EXIT_CODE" = 0 ] || fail "zrtk.exe ended with exit code $ZR_EXIT_CODE"
zr_file_holds "$plan_file" "$plan" || fail "after closing, the plan file differs from the plan area"
echo "monitor_restart.sh: passed"
