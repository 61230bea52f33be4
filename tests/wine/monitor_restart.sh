#!/bin/bash
# The real zrtk.exe under Wine while the demo portal fails around manual
# updates (按钮_手动更新), in manual mode: with today's page failing the list
# keeps every row and the notice names today; with the portal stopped the
# list keeps every row and the notice names today again (yesterday, which
# the draw history holds whole, is not asked). The portal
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

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

DONE="温馨提示：<开奖获取完毕!>"
MANUAL="温馨提示：手动开奖已开启,请勿忘开奖时间"

# --- start: the list ends at today's 40th draw, a search has run, manual mode ---------

start_at_040
click 单选框_手动开奖
zr_wait_for 10 notice_is "$MANUAL" || fail "manual mode did not start"
list=$(zr_cells)
[ "$(grep -c . <<<"$list")" = 160 ] || fail "zr_peek read $(grep -c . <<<"$list") rows of the draw list"
step "started: 160 rows, latest 040 $(zr_text 标签_最新一期号码); search: $(zr_text 标签_注数); manual mode"

# --- today's page failing: the update names today -------------------------------------

# The notice names the day that start_at_040 took for today.
TODAY_MISSING="温馨提示：未获取到${today}的开奖,请稍后再试!"
zr_portal_control "$control" "today 40" "fail-today 503"
click 按钮_手动更新
zr_wait_for 30 notice_is "$TODAY_MISSING" || fail "today's page failing: the notice reads '$(zr_text 状态条)'"
# A failed update keeps every row, the labels on the last one, and announces nothing.
nothing_announced "today's page failing" 040
step "today's page failing: '$TODAY_MISSING', all 160 rows kept"

# --- the portal stopped: nothing came -----------------------------------------------

zr_stop_portal 10 || fail "the demo portal did not stop"
# The notice set apart first, so that the update's own notice is seen.
click 单选框_手动开奖
zr_wait_for 10 notice_is "$MANUAL" || fail "manual mode's notice did not come back"
click 按钮_手动更新
zr_wait_for 30 notice_is "$TODAY_MISSING" || fail "portal stopped: the notice reads '$(zr_text 状态条)'"
nothing_announced "portal stopped" 040
step "portal stopped: '$TODAY_MISSING', all 160 rows kept"

# --- the portal back on the same port, 041 published meanwhile -------------------------

zr_portal_control "$control" "today 41"
restart_portal
click 按钮_手动更新
zr_wait_for 30 rows_are 161 || fail "the update after the restart did not list 041 ($(zr_rows) rows)"
zr_wait_for 10 notice_is "$DONE" || fail "the update after the restart ended with '$(zr_text 状态条)'"
zr_wait_for 10 zr_text_is 标签_最新一期期号 041 || fail "the latest period shows '$(zr_text 标签_最新一期期号)'"
zr_latest_agrees || fail "the latest-draw labels differ from the last row"
[ "$(zr_cells | head -n 160)" = "$list" ] || fail "the rows before 041 changed"
# A manual update only lists.
[ -z "$(zr_plan | grep .)" ] || fail "the manual update added to the plan: '$(zr_plan)'"
[ "$(chimes)" = 0 ] || fail "the manual update asked for $(chimes) chimes"
[ "$(notifications)" = 0 ] || fail "the manual update opened $(notifications) notification windows"
step "portal restarted on the same port: the update lists 041 and announces nothing"

# --- the next check announces 041, once ---------------------------------------------------

type_into 编辑框_自动开奖时间 2
click 单选框_自动开奖
zr_wait_for 20 planned 041 || fail "the check after the update gave 041 no plan line: '$(zr_plan)'"
zr_wait_for 10 notifications_reach 1 || fail "the check after the update opened no notification window"
# Later checks and one more update must not announce 041 again.
zr_wait_answers 30 "$log" "$today" "200 41" 2 || fail "the program did not check again"
zr_wait_for 10 zr_search_done || fail "the search that 041 started did not end"
click 按钮_手动更新
zr_wait_answers 30 "$log" "$today" "200 41" 3 || fail "the program did not check again after the update"
[ "$(zr_rows)" = 161 ] || fail "the list holds $(zr_rows) rows"
announced_once 041
zr_wait_for 10 zr_file_holds "$plan_file" "$(zr_plan)" || fail "the plan file differs from the plan area"
step "the next check announced 041 once: one notification window, one chime, one plan line '$line'"

# --- close -------------------------------------------------------------------------------

close_saving_plan
echo "monitor_restart.sh: passed"
