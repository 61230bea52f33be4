#!/bin/bash
# The draw history with the real zrtk.exe under Wine: started with the
# results portal down and a history of several days on drive D:, the list
# shows the history's draws of the date range at once (yesterday whole,
# today's first 30), yesterday is not asked of the portal again, a search
# runs on them, and the backtest takes its periods from the whole history,
# not only from the list.
#
#   tools/wine-env tests/wine/history.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

CAPTION='^历史回测$'
bf_text() { zr_form_text backtest "$1"; }
bf_text_is() { zr_form_text_is backtest "$1" "$2"; }
bf_click() { zr_form_click backtest "$1" || fail "could not click $1 of the backtest window"; }
bf_type() { zr_form_type backtest "$1" "$2" || fail "$1 holds '$(bf_text "$1")', not '$2'"; }

zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
# The portal the settings name, stopped before the program starts.
start_portal --days 2
zr_stop_portal 10 || fail "the demo portal did not stop"
today=$(date +%F)

# Three whole days before today and today's first 30 draws (390 in all).
{
  printf '\xEF\xBB\xBF日期,期号,号码,来源\r\n'
  for back in 3 2 1; do
    day=$(date -d "$today - $back days" +%F)
    awk -v day="$day" 'BEGIN { x = 11; for (p = 1; p <= 120; p++) { x = (x * 1103515245 + 12345) % 2147483648;
      printf "%s,%03d,%05d,备用站\r\n", day, p, int(x / 65536) % 100000 } }'
  done
  awk -v day="$today" 'BEGIN { x = 5; for (p = 1; p <= 30; p++) { x = (x * 1103515245 + 12345) % 2147483648;
    printf "%s,%03d,%05d,备用站\r\n", day, p, int(x / 65536) % 100000 } }'
} >"$history_file"

start_zrtk
zr_wait_for 30 rows_are 150 || fail "the draw list has $(zr_rows) rows, not yesterday's 120 and today's 30"
zr_text_is 标签_最新一期期号 030 || fail "the latest period reads '$(zr_text 标签_最新一期期号)'"
zr_wait_for 60 notice_is "温馨提示：未获取到${today}的开奖,请稍后再试!" ||
  fail "the notice reads '$(zr_text 状态条)'"
step "portal down: the history's 150 draws shown, only today asked"

zr_small_search || fail "a search over the history's draws did not end with result numbers"
step "search: $(zr_text 标签_注数)"

# The backtest's bound counts the history's 390 draws, not the list's 150.
zr_read_rect "$(zr_id 列表_开奖)" || fail "no place for the draw list"
xdotool mousemove $((ZR_RECT_X + ZR_RECT_W / 2)) $((ZR_RECT_Y + ZR_RECT_H / 2)) click 3
zr_wait_for 10 zr_popup_menu || fail "a right click on the draw list opened no menu"
xdotool key --clearmodifiers --delay 100 Down Return
backtest_win=$(zr_wait_window "$zrtk_pid" "$CAPTION" 20) || fail "历史回测… opened no window"
zr_wait_for 10 zr_peek rect backtest "$(zr_form_id backtest 按钮_开始)" || fail "zr_peek does not find the backtest window"
bf_type 编辑框_期数 381
bf_click 按钮_开始
zr_wait_for 10 bf_text_is 标签_提示 "回测提示：回测期数请填1到380之间的整数!" ||
  fail "381 periods gave '$(bf_text 标签_提示)'"
# More periods than the list alone could give (at most 140).
bf_type 编辑框_期数 145
bf_type 编辑框_次数 1
bf_click 按钮_开始
zr_wait_for 240 bf_text_is 标签_提示 "回测提示：回测完毕!" || fail "the backtest ended with '$(bf_text 标签_提示)'"
lines=$(bf_text 编辑框_计划 | grep -c '期:' || true)
[ "$lines" = 145 ] || fail "the plan box holds $lines plan lines, not 145"
step "backtest over 145 periods of the history: $(bf_text 编辑框_摘要 | sed -n 2p)"
zr_close "$backtest_win"
zr_wait_gone "$CAPTION" 10 || fail "the backtest window did not close"
close_zrtk
echo "history.sh: passed"
