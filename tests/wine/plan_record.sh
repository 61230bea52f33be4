#!/bin/bash
# The plan record and the notification of the real zrtk.exe under Wine. The
# plan file holds yesterday's periods 061-120, more lines than the plan area
# shows; the demo portal's today holds 40 draws. With the results sources
# window open, 041 is published: the notification slides in above every
# window of the program and has no taskbar button of its own; the plan gets
# today's day line and 041's line, and the plan area shows that newest line.
# Then the result is emptied (搜索大底个数 empty) and 042 is published: it
# gets a line saying that it passed without numbers, and no 中/挂 line.
#
#   tools/wine-env tests/wine/plan_record.sh ZRTK_EXE BUILD_DIR
#
# Every step waits on a condition with a time limit. On a failure the screen
# goes to build/screenshots/plan_record-failed.png.
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

SOURCES_CAPTION='^开奖网站$'

# system_menu UPS: the main window's system menu from the keyboard, the item
# UPS steps up from its end (3: 开奖网站…).
system_menu() {
  local keys=() i
  for ((i = 0; i < $1; i++)); do keys+=(Up); done
  xdotool windowfocus --sync "$zrtk_win" 2>/dev/null || xdotool windowfocus "$zrtk_win"
  xdotool key --clearmodifiers --delay 150 alt+space "${keys[@]}" Return
}

plan_line_in_sight() { [ "$(zr_peek lastline main "$(zr_id 编辑框_计划区)")" = "in sight" ]; }
notify_on_top() { [ "$(zr_peek zorder | head -n 1)" = notify ]; }
zorder_line() { zr_peek zorder | tr '\n' ' '; }
search_part() { zr_peek part main "$(zr_id 状态条)" 1; }
# The search without 搜索大底个数 is over: it found nothing (0注), or it was
# refused and the search part says why.
no_numbers_searched() {
  zr_text_is 按钮_搜索 搜索 &&
    { zr_text_is 标签_注数 "注数：0注" || [[ "$(search_part)" != "$searched" ]]; }
}

# --- start: yesterday's plan, today's list at 040, a search has run ----------------

zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
today=$(date +%F)
zr_portal_control "$control" "today 40"
start_portal --days 2 --control "$control"
for p in $(seq 61 120); do printf '%03d期:Pellor|1注|开123 中 底/\r\n' "$p"; done | iconv -f UTF-8 -t GBK >"$plan_file"
watch_notifications
start_zrtk
zr_wait_for 60 rows_are 160 || fail "the draw list holds $(zr_rows) rows, not yesterday's 120 and today's 40"
zr_wait_for 10 zr_text_is 标签_最新一期期号 040 || fail "the latest period shows '$(zr_text 标签_最新一期期号)'"
zr_wait_for 10 planned 120 || fail "the plan area did not load the plan file: '$(zr_plan | tail -n 2)'"
# The plan loaded at start is added text too: the area shows its end, 120,
# with the lines that come next below the view until it follows them.
zr_wait_for 10 plan_line_in_sight || fail "the plan area does not show the plan's last line after the start"
zr_small_search || fail "the search did not end with result numbers ('$(zr_text 标签_注数)')"
step "started: 160 rows, yesterday's plan 061-120, search: $(zr_text 标签_注数)"

# A check every 2 s.
type_into 编辑框_自动开奖时间 2
click 单选框_自动开奖

# --- 041 with the sources window open --------------------------------------------------

system_menu 3
zr_wait_window "$zrtk_pid" "$SOURCES_CAPTION" 20 >/dev/null || fail "开奖网站… opened no window"
zr_wait_for 10 eval '[ "$(zr_peek zorder | head -n 1)" = sources ]' || fail "the sources window is not in front: $(zorder_line)"

zr_portal_control "$control" "today 41"
zr_wait_for 60 notifications_reach 1 || fail "041 brought no notification window"
zr_wait_for 10 notify_on_top || fail "the notification is not above the program's windows: $(zorder_line)"
order=$(zorder_line)
[ "$(zr_peek taskbar notify -1)" = none ] || fail "the notification has a taskbar button of its own"
zr_screenshot "$shots/plan_record-notify.png" 5
step "041: the notification above the sources window ($order), no taskbar button"

zr_wait_for 30 planned 041 || fail "041 got no plan line: '$(zr_plan | tail -n 3)'"
number=$(zr_text 标签_最新一期号码)
tail2=$(zr_plan | grep . | tail -n 2)
expected_day="—— $today ——"
[ "$(head -n 1 <<<"$tail2")" = "$expected_day" ] || fail "041's line comes after '$(head -n 1 <<<"$tail2")', not the day line"
[[ "$(tail -n 1 <<<"$tail2")" == "041期:Pellor|"*"|开${number: -3} "[中挂]" 底/"* ]] ||
  fail "041's line reads '$(tail -n 1 <<<"$tail2")'"
zr_wait_for 10 plan_line_in_sight || fail "the plan area does not show its newest line"
step "041: '$(tail -n 1 <<<"$tail2")' after '$expected_day', in sight"
zr_wait_for 20 zr_search_done || fail "the search that 041 started did not end"
zr_close "$(xdotool search --onlyvisible --name "$SOURCES_CAPTION" | head -n 1)"
zr_wait_gone "$SOURCES_CAPTION" 10 || fail "the sources window did not close"

# --- 042 after a search that found nothing ----------------------------------------------

searched=$(search_part)
[ -n "$searched" ] || fail "zr_peek read no search part of the status bar"
type_into 编辑框_大底个数 ""
click 按钮_搜索
zr_wait_for 60 no_numbers_searched || fail "the search without 搜索大底个数 left '$(zr_text 标签_注数)', '$(search_part)'"
step "searched without 搜索大底个数: '$(zr_text 标签_注数)', '$(search_part)'"
zr_portal_control "$control" "today 42"
zr_wait_for 60 planned 042 || fail "042 got no line: '$(zr_plan | tail -n 3)'"
line=$(zr_plan | grep "^042期:")
[ "$(grep -c . <<<"$line")" = 1 ] || fail "the plan holds $(grep -c . <<<"$line") lines for 042"
[[ "$line" == "042期:无号码("*"),不计入统计" ]] || fail "042's line reads '$line'"
zr_wait_for 10 plan_line_in_sight || fail "the plan area does not show 042's line"
step "042 without numbers: '$line'"

close_saving_plan
echo "plan_record.sh: passed"
