#!/bin/bash
# The history backtest window with the real zrtk.exe under Wine: opened from
# the draw list's context menu, refusing a bad field, running over the last
# 30 draws of two days of the demo portal, its chart drawn (screenshot
# build/screenshots/backtest.png), its text copied, and closed, the main
# window's plan area untouched.
#
#   tools/wine-env tests/wine/backtest.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

CAPTION='^历史回测$'

bf_text() { zr_form_text backtest "$1"; }
bf_text_is() { zr_form_text_is backtest "$1" "$2"; }
bf_click() { zr_form_click backtest "$1" || fail "could not click $1 of the backtest window"; }
bf_type() { zr_form_type backtest "$1" "$2" || fail "$1 holds '$(bf_text "$1")', not '$2'"; }

# Yesterday's 120 draws and today's 60; limits that most sets meet and 容对
# 2-3, with the plan's 外号 and 分隔符 as they come, loaded from the settings
# file by 提取设置.
zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
zr_portal_control "$control" "today 60"
start_portal --days 2 --control "$control"
printf '[数据]\r\n取开奖期=10\r\n取中奖期左=3\r\n取中奖期右=10\r\n注数左=800\r\n注数右=800\r\n大底个数=3\r\n容对左=2\r\n容对右=3\r\n外号=Pellor\r\n分隔符=|\r\n' |
  iconv -f UTF-8 -t GBK >"$work/limits.ini"
printf '[网络]\r\n开奖网站=%s\r\n' "$ZR_PORTAL_ADDRESS" | iconv -f UTF-8 -t GBK >>"$work/limits.ini"
cp "$work/limits.ini" "$settings"

start_zrtk
zr_wait_for 90 rows_are 180 || fail "the draw list has $(zr_rows) rows, not 180"
click 按钮_提取设置
zr_wait_for 20 zr_text_is 编辑框_容对_左 2 || fail "提取设置 did not load the limits"
plan_before=$(zr_plan)

# 历史回测… from the draw list's context menu (its first item).
zr_read_rect "$(zr_id 列表_开奖)" || fail "no place for the draw list"
xdotool mousemove $((ZR_RECT_X + ZR_RECT_W / 2)) $((ZR_RECT_Y + ZR_RECT_H / 2)) click 3
zr_wait_for 10 zr_popup_menu || fail "a right click on the draw list opened no menu"
xdotool key --clearmodifiers --delay 100 Down Return
backtest_win=$(zr_wait_window "$zrtk_pid" "$CAPTION" 20) || fail "历史回测… opened no window"
zr_wait_for 10 zr_peek rect backtest "$(zr_form_id backtest 按钮_开始)" || fail "zr_peek does not find the backtest window"
step "历史回测… opened the window"

# A bad field is refused and nothing starts.
bf_type 编辑框_期数 171
bf_click 按钮_开始
zr_wait_for 10 bf_text_is 标签_提示 "回测提示：回测期数请填1到170之间的整数!" ||
  fail "171 periods gave '$(bf_text 标签_提示)'"

# 30 periods.
bf_type 编辑框_期数 30
bf_click 按钮_开始
zr_wait_for 120 bf_text_is 标签_提示 "回测提示：回测完毕!" || fail "the backtest ended with '$(bf_text 标签_提示)'"
bf_text_is 标签_进度 "第 30 / 30 期" || fail "the progress reads '$(bf_text 标签_进度)'"
lines=$(bf_text 编辑框_计划 | grep -c '期:' || true)
[ "$lines" = 30 ] || fail "the plan box holds $lines plan lines, not 30"
bf_text 编辑框_摘要 | grep -q '^回测期数：30期' || fail "the summary reads '$(bf_text 编辑框_摘要)'"
[ -n "$(bf_text 图表)" ] || fail "the chart holds no data"
zr_screenshot "$shots/backtest.png" 10
zr_crop_to_window "$shots/backtest.png" "$shots/backtest-window.png" backtest || fail "no place for the backtest window"
step "30 periods: $(bf_text 编辑框_摘要 | sed -n 2p)"

# 复制结果: the lines and the summary on the clipboard.
bf_click 按钮_复制
zr_wait_for 10 bf_text_is 标签_提示 "回测提示：回测结果已复制到剪辑板!" || fail "复制结果 said '$(bf_text 标签_提示)'"
zr_peek clip | grep -q '^回测期数：30期' || fail "the clipboard holds no summary"

# Closed as the user closes it; the main window's plan area is as it was.
zr_close "$backtest_win"
zr_wait_gone "$CAPTION" 10 || fail "the backtest window did not close"
kill -0 "$zrtk_pid" 2>/dev/null || fail "closing the backtest window ended the program"
[ "$(zr_plan)" = "$plan_before" ] || fail "the backtest changed the plan area"

close_zrtk
echo "backtest.sh: passed"
