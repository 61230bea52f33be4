#!/bin/bash
# A player's day with the real zrtk.exe under Wine, against the demo portal
# publishing a draw every few seconds, driven with xdotool; the control texts
# and the clipboard are read with zr_peek.exe. Every step waits on a
# condition with a time limit.
#
#   tools/wine-env tests/wine/day.sh ZRTK_EXE BUILD_DIR
#
# Steps: start; the draw list fills; a last-three search with 容对 1 to 3
# fills 编辑框_后三结果, 编辑框_结果 and their counters; a draw typed by hand adds its
# row and plan line; 按钮_复制号码和计划 puts numbers and plan on the clipboard; settings
# saved, a box changed, settings loaded back; a new draw on the portal brings
# the chime request, the notification window, a plan line and a new search; closing ends with
# exit code 0 and the plan file holds the plan area's text.
# Screenshots: build/screenshots/search.png, notify-day.png and day-main.png
# (the window at the end of the day, plan lines in it).
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"
start_portal --every 3 --days 2

words() { zr_text "$1" | wc -w; }

# A counter label reads "注数：N" for the N numbers of its box.
counts() { [[ "$(zr_text "$2")" == "注数：$(words "$1")"* ]] && [ "$(words "$1")" -gt 0 ]; }

# A screenshot of one window once it has stopped changing.
shot() {
  local win=$1 file=$2 i=0
  # A window that closes while import reads it can leave import waiting for
  # ever: each reading has a time limit.
  timeout 10 import -window "$win" "$work/a.png" 2>/dev/null || timeout 10 import -window root "$work/a.png"
  while [ "$i" -lt 20 ]; do
    sleep 0.25
    timeout 10 import -window "$win" "$work/b.png" 2>/dev/null || timeout 10 import -window root "$work/b.png"
    [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" = "0" ] && break
    mv "$work/b.png" "$work/a.png"
    i=$((i + 1))
  done
  mv "$work/a.png" "$file"
}

# --- the day ------------------------------------------------------------------------

start_zrtk
step "started"

# New draws are taken only when the day asks for them.
click 单选框_手动开奖
zr_wait_for 10 notice_is "温馨提示：手动开奖已开启,请勿忘开奖时间" || fail "manual mode did not start"

zr_wait_for 60 rows_above 0 || fail "the draw list did not fill"
zr_wait_for 10 text_not 标签_最新一期期号 "等待显示." || fail "the latest-draw labels were not set"
latest=$(zr_text 标签_最新一期期号)
step "draw list filled: $(zr_rows) rows, latest $latest $(zr_text 标签_最新一期号码)"

type_into 编辑框_容对_左 1
type_into 编辑框_容对_右 3
click 按钮_搜索
zr_wait_for 180 filled 编辑框_后三结果 || fail "the search put no base sets into 编辑框_后三结果"
zr_wait_for 30 filled 编辑框_结果 || fail "the search put no result numbers into 编辑框_结果"
zr_wait_for 10 counts 编辑框_后三结果 标签_后三注数 || fail "标签_后三注数 reads '$(zr_text 标签_后三注数)' for $(words 编辑框_后三结果) numbers"
zr_wait_for 10 counts 编辑框_结果 标签_注数 || fail "标签_注数 reads '$(zr_text 标签_注数)' for $(words 编辑框_结果) numbers"
step "search: $(zr_text 标签_后三注数) in 编辑框_后三结果, $(zr_text 标签_注数) in 编辑框_结果"
shot "$zrtk_win" "$shots/search.png"

# A draw typed by hand: the next period, number 12345.
prefix=${latest%???}
suffix=${latest: -3}
next=$prefix$(printf '%03d' $((10#$suffix % 120 + 1)))
before_rows=$(zr_rows)
before_lines=$(lines)
type_into 编辑框_手动期号 "$next"
type_into 编辑框_手动奖号 12345
click 按钮_手动添加
zr_wait_for 10 rows_above "$before_rows" || fail "the typed draw added no row"
zr_wait_for 10 zr_text_is 标签_最新一期号码 12345 || fail "the latest number shows '$(zr_text 标签_最新一期号码)'"
zr_wait_for 10 lines_above "$before_lines" || fail "the typed draw added no plan line"
step "typed draw $next 12345: row $(zr_rows), plan line '$(zr_plan | grep . | tail -n 1)'"

# 按钮_复制号码和计划: the result numbers, the plan, its statistics and the advert.
click 按钮_复制号码和计划
numbers=$(zr_text 编辑框_结果 | tr -s ' \n' '\n' | grep .)
first_number=$(head -n 1 <<<"$numbers")
last_number=$(tail -n 1 <<<"$numbers")
last_line=$(zr_plan | grep . | tail -n 1)
statistics="人工参数搜索：总共$(lines)期"
advert=$(zr_text 编辑框_广告)
on_clipboard() {
  local c
  c=$(zr_peek clip)
  [[ "$c" == *"$first_number"* && "$c" == *"$last_number"* && "$c" == *"$last_line"* &&
    "$c" == *"$statistics"* && "$c" == *"$advert"* ]]
}
zr_wait_for 10 on_clipboard || fail "the clipboard holds '$(zr_peek clip | head -n 5)'"
step "按钮_复制号码和计划 copied numbers, plan, '$statistics…' and the advert"

# Save, change boxes, load them back.
kept_window=$(zr_text 编辑框_取开奖期)
kept_sets=$(zr_text 编辑框_大底个数)
click 按钮_保存配置
ok_box() { xdotool search --name '^OK!$' | head -n 1 | grep .; }
zr_wait_for 15 ok_box || fail "no confirmation of the save"
box=$(ok_box)
xdotool windowfocus "$box" 2>/dev/null || true
xdotool key --window "$box" Return 2>/dev/null || xdotool key Return
zr_wait_for 10 bash -c "! xdotool search --name '^OK!\$' | grep -q ." || fail "the confirmation did not close"
iconv -f GBK -t UTF-8 "$settings" | grep -q '^\[数据\]' || fail "the settings file has no section 数据"
type_into 编辑框_取开奖期 77
type_into 编辑框_大底个数 9
click 按钮_提取设置
zr_wait_for 10 zr_text_is 编辑框_取开奖期 "$kept_window" || fail "loading left 编辑框_取开奖期 at '$(zr_text 编辑框_取开奖期)'"
zr_wait_for 10 zr_text_is 编辑框_大底个数 "$kept_sets" || fail "loading left 编辑框_大底个数 at '$(zr_text 编辑框_大底个数)'"
step "settings saved, changed and loaded back ($kept_window, $kept_sets)"

# A new draw: automatic mode polling every 5 s finds the portal's newest draw.
before_chimes=$(chimes)
before_lines=$(lines)
before_results=$(zr_text 编辑框_结果)
type_into 编辑框_自动开奖时间 5
click 单选框_自动开奖
notify() { xdotool search --name '更新开奖咯' | head -n 1 | grep .; }
zr_wait_for 60 notify || fail "no notification window after a new draw"
note=$(notify)
chimed() { [ "$(chimes)" -gt "$before_chimes" ]; }
zr_wait_for 10 chimed || fail "the new draw brought no chime request"
zr_wait_for 10 zr_peek text notify -1 || fail "zr_peek does not find the notification window"
numbers_shown() { [ "$(zr_peek text notify 6)" != "稍等" ]; }  # 标签_最新一期号码 of the notification form
zr_wait_for 10 numbers_shown || true
shot "$note" "$shots/notify-day.png"
zr_wait_for 20 lines_above "$before_lines" || fail "the new draw added no plan line"
results_changed() { filled 编辑框_结果 && [ "$(zr_text 编辑框_结果)" != "$before_results" ]; }
zr_wait_for 180 results_changed || fail "the new draw brought no new search"
zr_wait_for 180 zr_search_done || fail "the new draw's search did not end"
click 单选框_手动开奖
zr_wait_for 10 notice_is "温馨提示：手动开奖已开启,请勿忘开奖时间" || fail "manual mode did not start again"
# The window as a player sees it in the day: 容对 set, the result numbers,
# plan lines (the guide's and the README's picture of the main window), and
# the draws checked as they are at first, 自动开奖 every 30 s.
type_into 编辑框_自动开奖时间 30
click 单选框_自动开奖
zr_wait_for 10 notice_is "温馨提示：自动开奖已经开启,时间请自行调制!" || fail "automatic mode did not start again"
shot "$zrtk_win" "$shots/day-main.png"
step "new draw $(zr_text 标签_最新一期期号): chime, notification, plan line, new search ($(zr_text 标签_注数))"

# Close: exit code 0, the plan file holds the plan area's text.
close_saving_plan
step "closed with exit code 0; the plan file holds $(grep -c . <<<"$plan") plan lines"
echo "day.sh: passed"
