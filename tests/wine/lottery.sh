#!/bin/bash
# A lottery of the player's own in the real zrtk.exe under Wine, against the
# demo portal's 1440-a-day lottery: in 开奖网站… the player adds it (name,
# 每天期数, its source's address, encoding and row template), tests it
# (today's page read, first period 0001), is asked 保存/不保存/取消 when
# closing the window with the lottery not saved (取消 keeps it), and plays
# it with 保存并玩这个彩种: the draw list then shows its 2,880 rows of
# four-digit periods, its history 开奖历史_演示分分彩.csv and its plan file
# 计划区_演示分分彩.txt appear beside the built-in ones, which stay as they
# were. Writes how long the list took to fill after the click. Screenshot:
# build/screenshots/lottery.png.
#
#   tools/wine-env tests/wine/lottery.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

SOURCES_CAPTION='^开奖网站$'
NAME=演示分分彩
own_history=$drive_d/开奖历史_$NAME.csv
own_plan=$drive_d/计划区_$NAME.txt
rm -f "$own_history" "$own_plan"
trap 'rm -f "$own_history" "$own_plan"; cleanup' EXIT

sf_id() { zr_form_id sources "$1" || fail "no control $1 in the sources form"; }
sf_text() { zr_form_text sources "$1"; }
sf_text_is() { zr_form_text_is sources "$1" "$2"; }
sf_click() { zr_form_click sources "$1" || fail "no place for $1 of the sources window"; }
sf_type() { zr_form_type sources "$1" "$2" || fail "$1 holds '$(sf_text "$1")', not '$2'"; }
sf_result_starts() { [[ "$(sf_text 标签_结果)" == "$1"* ]]; }
sources_windows() { xdotool search --onlyvisible --name "$SOURCES_CAPTION" 2>/dev/null | wc -l; }
sources_windows_are() { [ "$(sources_windows)" = "$1" ]; }
system_menu() {
  local keys=() i
  for ((i = 0; i < $1; i++)); do keys+=(Up); done
  xdotool windowfocus --sync "$zrtk_win" 2>/dev/null || xdotool windowfocus "$zrtk_win"
  xdotool key --clearmodifiers --delay 150 alt+space "${keys[@]}" Return
}

zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
start_portal --days 2 --full
printf '[数据]\r\n取开奖期=7\r\n' | iconv -f UTF-8 -t GBK >>"$settings"
start_zrtk
zr_wait_for 90 notice_is "温馨提示：<开奖获取完毕!>" || fail "the start's notice is '$(zr_text 状态条)'"
builtin_history=$(md5sum <"$history_file")

system_menu 3
sources_win=$(zr_wait_window "$zrtk_pid" "$SOURCES_CAPTION" 20) || fail "开奖网站… opened no window"
zr_wait_for 10 zr_peek rect sources "$(sf_id 按钮_添加彩种)" || fail "zr_peek does not find the sources window"
sf_click 按钮_添加彩种
zr_wait_for 10 sf_text_is 编辑框_彩种名称 彩种1 || fail "the new lottery is named '$(sf_text 编辑框_彩种名称)'"
sf_type 编辑框_彩种名称 "$NAME"
sf_type 编辑框_每天期数 1440
sf_type 编辑框_地址 "http://$ZR_PORTAL_ADDRESS/lottery/1440/{日期8}.html"
sf_click 单选框_UTF8
sf_type 编辑框_行模板 '<tr class="draw"><td class="qh">{期号}</td><td class="hm">{号码}</td></tr>'
sf_click 按钮_测试
zr_wait_for 30 sf_result_starts "测试成功：今天的页面有1440期开奖"$'\n'"第一期 0001 " ||
  fail "测试 said '$(sf_text 标签_结果)'"
step "测试: $(sf_text 标签_结果 | tr '\n' ' ')"
zr_screenshot "$shots/lottery.png" 10

# Closed with the lottery not saved: the question; 取消 keeps the window.
zr_close "$sources_win"
zr_wait_for 10 sources_windows_are 2 || fail "closing with changes not saved asked nothing"
question=$(xdotool search --onlyvisible --name "$SOURCES_CAPTION" | grep -v "^$sources_win\$" | head -n 1)
buttons=$(zr_peek buttons 开奖网站 | tr '\n' ' ')
[ "$buttons" = "保存 不保存 取消 " ] || fail "the question's buttons are '$buttons'"
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key --clearmodifiers Escape
zr_wait_for 10 sources_windows_are 1 || fail "取消 did not close the question"
sf_text_is 编辑框_彩种名称 "$NAME" || fail "取消 lost the lottery: '$(sf_text 编辑框_彩种名称)'"
step "closing with changes not saved asks; 取消 keeps the window"

# 保存并玩这个彩种: the list fills with the lottery's two days.
start=$(date +%s%N)
sf_click 按钮_玩此彩种
rows_are_all() { rows_are 2880; }
zr_wait_for 60 rows_are_all || fail "the list holds $(zr_rows) rows after 保存并玩这个彩种"
took=$((($(date +%s%N) - start) / 1000000))
zr_wait_for 10 zr_text_is 标签_最新一期期号 1440 || fail "the latest period reads '$(zr_text 标签_最新一期期号)'"
step "保存并玩这个彩种: 2880 rows of four-digit periods in ${took} ms"
zr_wait_for 10 test -f "$own_history" || fail "no $own_history"
[ "$(grep -c ',1440,' "$own_history")" -eq 2 ] || fail "the lottery's history lacks period 1440 of its days"
iconv -f GBK -t UTF-8 "$settings" | grep -q "^彩种=$NAME" || fail "[选项] does not remember the lottery"
iconv -f GBK -t UTF-8 "$settings" | grep -q "^\[彩种:$NAME\]" || fail "the settings file has no section of the lottery"
[ "$(md5sum <"$history_file")" = "$builtin_history" ] || fail "the built-in lottery's history changed"

# Its plan file takes the plan area.
# Saved: the sources window closes without a question.
zr_close "$sources_win"
zr_wait_gone "$SOURCES_CAPTION" 10 || fail "the saved sources window did not close"
click 编辑框_计划区
xdotool type --delay 80 "plan1440"
zr_wait_for 10 zr_file_holds "$own_plan" "plan1440" || fail "the lottery's plan file holds '$(cat "$own_plan" 2>/dev/null)'"
! grep -q plan1440 "$plan_file" 2>/dev/null || fail "the lottery's plan went into the built-in plan file"
step "its history and plan file beside the built-in ones"
close_zrtk
