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

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

NO_ANSWER="温馨提示：开奖网站未应答,无法判断是否开奖,稍后自动重试!"
NOT_YET="温馨提示：[尚未开奖...]"

# wait_checks N WHAT: today's page answered N more times with WHAT.
wait_checks() {
  zr_wait_answers 60 "$log" "$today" "$2" "$1" || fail "the program did not ask for today's page $1 more times ($2)"
}

# --- start: the list ends at today's 40th draw, a search has run -------------------

start_at_040
step "started: 160 rows, latest 040 $(zr_text 标签_最新一期号码); search: $(zr_text 标签_注数)"

# A check every 2 s.
type_into 编辑框_自动开奖时间 2
click 单选框_自动开奖
zr_wait_for 20 notice_is "$NOT_YET" || fail "no check found the list current"
list=$(zr_cells)
[ "$(grep -c . <<<"$list")" = 160 ] || fail "zr_peek read $(grep -c . <<<"$list") rows of the draw list"
step "automatic mode every 2 s: '$NOT_YET'"

# --- today's page failing: each way, the check decides nothing -----------------------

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
  zr_wait_for 20 notice_is "$NO_ANSWER" || fail "$directive: the notice reads '$(zr_text 状态条)'"
  wait_checks 2 "$answer"
  notice_is "$NO_ANSWER" || fail "$directive: the notice changed to '$(zr_text 状态条)'"
  nothing_announced "$directive" 040
  if [ "$case" != "${cases[-1]}" ]; then
    zr_portal_control "$control" "today 40"
    zr_wait_for 20 notice_is "$NOT_YET" || fail "after $directive: the notice reads '$(zr_text 状态条)'"
    nothing_announced "after $directive" 040
  fi
  step "$directive: '$NO_ANSWER', nothing else changed"
done

# The next draw is published while today's page still fails: still nothing.
zr_portal_control "$control" "today 41" "fail-today 503"
wait_checks 3 503
notice_is "$NO_ANSWER" || fail "041 published, page failing: the notice reads '$(zr_text 状态条)'"
nothing_announced "041 published, page failing" 040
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
announced_once 041
[[ "$line" == "041期:Pellor|"*"|开${number: -3} "[中挂]" 底/"* ]] || fail "the plan line reads '$line'"
zr_wait_for 10 zr_file_holds "$plan_file" "$(zr_plan)" || fail "the plan file differs from the plan area"
step "041 back: listed, one notification window, one chime, one plan line '$line'"

# --- close -------------------------------------------------------------------------------

close_saving_plan
echo "monitor_check.sh: passed"
