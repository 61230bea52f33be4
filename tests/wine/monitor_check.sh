#!/bin/bash
# The real zrtk.exe under Wine in automatic mode while today's results page
# fails. The demo portal takes its directives from a control file: today's
# page holds 40 draws, then fails in several ways; each failing check must
# decide nothing (the notice says that the portal did not answer; no chime,
# no notification window, no plan line, the draw list as it was), also when
# the next draw is published during the failure. Once the page comes back,
# that draw is listed and announced once: one chime, one notification
# window, one plan line, and later checks add nothing.
#
#   tools/wine-env tests/wine/monitor_check.sh ZRTK_EXE BUILD_DIR
#
# Every step waits on a condition with a time limit. On a failure the screen
# goes to build/screenshots/monitor_check-failed.png.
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
  echo "FAIL monitor_check.sh: $*" >&2
  import -window root "$shots/monitor_check-failed.png" 2>/dev/null || true
  echo "--- notice: $(zr_text 状态条1 2>/dev/null || true)" >&2
  echo "--- portal, last answers:" >&2
  tail -n 6 "$log" "$work/portal.err" >&2 2>/dev/null || true
  exit 1
}
step() { echo "monitor_check.sh: $*"; }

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

NO_ANSWER="温馨提示：开奖网站未应答,无法判断是否开奖,稍后自动重试!"
NOT_YET="温馨提示：[尚未开奖...]"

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
# wait_checks N WHAT: today's page answered N more times with WHAT.
wait_checks() {
  zr_wait_answers 60 "$log" "$today" "$2" "$1" || fail "the program did not ask for today's page $1 more times ($2)"
}

# --- start: the list ends at today's 40th draw, a search has run -------------------

WINEDEBUG=trace+winmm wine "$exe" >"$work/zrtk.out" 2>&1 &
zrtk_pid=$!
zr_watch_windows '更新开奖咯' "$work/notify.ids"
zr_wait_window "$zrtk_pid" "$ZR_MAIN_CAPTION" 60 >/dev/null || fail "the main window did not appear"
zr_wait_for 30 zr_peek rect main "$(zr_id 按钮_搜索)" || fail "zr_peek does not find the main window"
zr_wait_for 60 rows_are 160 || fail "the draw list holds $(zr_rows) rows, not yesterday's 120 and today's 40"
zr_wait_for 10 zr_text_is 标签_最新一期期号 040 || fail "the latest period shows '$(zr_text 标签_最新一期期号)'"
zr_latest_agrees || fail "the latest-draw labels differ from the last row"
zr_small_search || fail "the search did not end with result numbers ('$(zr_text 标签_注数)')"
step "started: 160 rows, latest 040 $(zr_text 标签_最新一期号码); search: $(zr_text 标签_注数)"

# A check every 2 s.
zr_type_into 编辑框_自动开奖时间 2 || fail "编辑框_自动开奖时间 holds '$(zr_text 编辑框_自动开奖时间)'"
zr_click 单选框_自动开奖
zr_wait_for 20 notice_is "$NOT_YET" || fail "no check found the list current"
list=$(zr_cells)
[ "$(grep -c . <<<"$list")" = 160 ] || fail "zr_peek read $(grep -c . <<<"$list") rows of the draw list"
step "automatic mode every 2 s: '$NOT_YET'"

# --- today's page failing: each way, the check decides nothing -----------------------

# Nothing of what a new draw brings may have happened.
nothing_announced() {
  [ "$(zr_cells)" = "$list" ] || fail "$1: the draw list changed ($(zr_rows) rows)"
  zr_latest_agrees || fail "$1: the latest-draw labels differ from the last row"
  zr_text_is 标签_最新一期期号 040 || fail "$1: the latest period shows '$(zr_text 标签_最新一期期号)'"
  [ -z "$(zr_plan | grep .)" ] || fail "$1: the plan area holds '$(zr_plan)'"
  [ "$(chimes)" = 0 ] || fail "$1: $(chimes) chimes were asked for"
  [ "$(notifications)" = 0 ] || fail "$1: $(notifications) notification windows appeared"
}

# directive|what the portal's log shows for today's page. The last one stays
# while the next draw is published.
cases=(
  "fail-today cut|cut"
  "fail-all 500|500"
  "fail-today 503|503"
)
for case in "${cases[@]}"; do
  directive=${case%|*}
  answer=${case#*|}
  zr_portal_control "$control" "today 40" "$directive"
  zr_wait_for 20 notice_is "$NO_ANSWER" || fail "$directive: the notice reads '$(zr_text 状态条1)'"
  wait_checks 2 "$answer"
  notice_is "$NO_ANSWER" || fail "$directive: the notice changed to '$(zr_text 状态条1)'"
  nothing_announced "$directive"
  if [ "$case" != "${cases[-1]}" ]; then
    zr_portal_control "$control" "today 40"
    zr_wait_for 20 notice_is "$NOT_YET" || fail "after $directive: the notice reads '$(zr_text 状态条1)'"
    nothing_announced "after $directive"
  fi
  step "$directive: '$NO_ANSWER', nothing else changed"
done

# The next draw is published while today's page still fails: still nothing.
zr_portal_control "$control" "today 41" "fail-today 503"
wait_checks 3 503
notice_is "$NO_ANSWER" || fail "041 published, page failing: the notice reads '$(zr_text 状态条1)'"
nothing_announced "041 published, page failing"
step "041 published while the page fails: nothing announced"

# --- today's page back: 041 listed and announced once --------------------------------

zr_portal_control "$control" "today 41"
zr_wait_for 30 rows_are 161 || fail "041 was not listed (the list holds $(zr_rows) rows)"
zr_wait_for 10 zr_text_is 标签_最新一期期号 041 || fail "the latest period shows '$(zr_text 标签_最新一期期号)'"
zr_latest_agrees || fail "the latest-draw labels differ from the last row"
[ "$(zr_cells | head -n 160)" = "$list" ] || fail "the rows before 041 changed"
zr_wait_for 20 planned 041 || fail "041 got no plan line: '$(zr_plan)'"
zr_wait_for 10 notifications_reach 1 || fail "041 brought no notification window"
number=$(zr_text 标签_最新一期号码)
# Later checks find the list current and must not announce 041 again.
wait_checks 3 "200 41"
zr_wait_for 10 zr_search_done || fail "the search that 041 started did not end"
[ "$(notifications)" = 1 ] || fail "041 brought $(notifications) notification windows"
[ "$(chimes)" = 1 ] || fail "041 brought $(chimes) chimes"
[ "$(zr_plan_lines_for 041)" = 1 ] || fail "the plan holds $(zr_plan_lines_for 041) lines for 041"
line=$(zr_plan | grep .)
[ "$(grep -c . <<<"$line")" = 1 ] || fail "the plan holds other lines: '$line'"
[[ "$line" == "041期:Pellor|"*"|开${number: -3} "[中挂]" 底/"* ]] || fail "the plan line reads '$line'"
zr_wait_for 10 zr_file_holds "$plan_file" "$(zr_plan)" || fail "the plan file differs from the plan area"
step "041 back: listed, one notification window, one chime, one plan line '$line'"

# --- close -------------------------------------------------------------------------------

plan=$(zr_plan)
zr_close "$(xdotool search --onlyvisible --name "$ZR_MAIN_CAPTION" | head -n 1)"
zr_wait_exit "$zrtk_pid" 20 || fail "zrtk.exe still runs 20 s after its window was closed"
zrtk_pid=""
[ "$ZR_EXIT_CODE" = 0 ] || fail "zrtk.exe ended with exit code $ZR_EXIT_CODE"
zr_file_holds "$plan_file" "$plan" || fail "after closing, the plan file differs from the plan area"
echo "monitor_check.sh: passed"
