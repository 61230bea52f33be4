#!/bin/bash
# A year of draws in the draw list of the real zrtk.exe under Wine: the draw
# history on drive D: holds the 366 days of 2024 (120 draws each), the sites
# do not answer, and 手动更新 over 2024-01-01 to 2024-12-31 fills the list
# with 43,920 rows from the history. The list must answer throughout the
# fill, end on the latest row with the latest-draw labels on it, take a
# row the player clicks, open its context menu's 历史回测…, fill again from
# the next day (43,800 rows) without the selection, and take a typed draw
# (which refills the list on the window's own thread).
# Writes how long the fill took and the longest the list kept an asker
# waiting (zr_peek fill), and a screenshot build/screenshots/long-range.png.
#
#   tools/wine-env tests/wine/long_range.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

ROWS=43920
# The longest the list may keep the player waiting while it fills (ms): a
# window that stops answering for longer looks frozen.
ANSWER_MS=1000

# The settings point at a portal that is gone: every page asked for fails.
start_portal --days 2
zr_stop_portal 10 || fail "the demo portal did not end"

# 2024 in the history's own form: day, period 001-120, a five-digit number, source.
number() { printf '%05d' $((($1 * 120 + $2) * 7919 % 100000)); }
{
  printf '\xEF\xBB\xBF日期,期号,号码,来源\r\n'
  for i in $(seq 0 365); do
    awk -v day="$(date -u -d "2024-01-01 +$i days" +%F)" -v d="$i" \
      'BEGIN { for (p = 1; p <= 120; p++) printf "%s,%03d,%05d,site\r\n", day, p, (d * 120 + p) * 7919 % 100000 }'
  done
} >"$history_file"
[ "$(grep -c ',site' "$history_file")" = "$ROWS" ] || fail "the history file holds $(grep -c ',site' "$history_file") draws"
last_number=$(number 365 120)

start_zrtk
click 单选框_手动开奖
list=$(zr_id 列表_开奖)
update=$(zr_id 按钮_手动更新)
update_enabled() { [ "$(zr_peek enabled main "$update")" = 1 ]; }
zr_wait_for 60 update_enabled || fail "手动更新 stays greyed after the start's retrieval"
type_into 编辑框_日期_左 2024-01-01
type_into 编辑框_日期_右 2024-12-31

# fill WHAT ROWS [BUTTON]: a click on the button (手动更新), timed by zr_peek
# asking the list all along until it holds ROWS rows; sets took, worst and
# between (ms, see zr_peek fill).
fill() {
  local rows=$2 button=${3:-按钮_手动更新} peek_pid i=0
  # The button's place is read first, so that the click follows the start at once.
  zr_read_rect "$(zr_id "$button")" || fail "no place for $button"
  # Emptied here, not by the background job's redirection, which may come
  # after the first look for the "ready" of the last fill.
  : >"$work/fill.out"
  wine "$ZR_PEEK_EXE" fill main "$list" "$rows" 120 >>"$work/fill.out" 2>/dev/null &
  peek_pid=$!
  # Polled closely: the time zr_peek takes counts from its "ready".
  until grep -q ready "$work/fill.out"; do
    i=$((i + 1))
    kill -0 "$peek_pid" 2>/dev/null || fail "zr_peek fill ended before it was ready ('$(cat "$work/fill.out")')"
    [ "$i" -lt 3000 ] || fail "zr_peek fill did not start"
    sleep 0.01
  done
  xdotool mousemove $((ZR_RECT_X + ZR_RECT_W / 2)) $((ZR_RECT_Y + ZR_RECT_H / 2)) click 1
  zr_wait_exit "$peek_pid" 150 || fail "zr_peek fill still runs after 150 s"
  [ "$ZR_EXIT_CODE" = 0 ] || fail "the list holds $(zr_rows) rows 120 s after a click on $button, not $rows"
  read -r took worst between < <(tr -d '\r' <"$work/fill.out" | sed -n 2p)
  step "$1: $rows rows $took ms after the click, a partly filled list for $between ms;" \
    "the list kept an asker waiting $worst ms at most"
  [ "$worst" -le "$ANSWER_MS" ] || fail "$1: the list did not answer for $worst ms while it filled"
}

# at_latest ROWS: the list ends on the history's last draw, in sight, with
# the latest-draw labels on it.
at_latest() {
  local rows=$1 view first count
  zr_wait_for 10 update_enabled || fail "手动更新 stays greyed after the fill"
  [ "$(zr_peek cells main "$list" -2)" = $'119\t'"$(number 365 119 | tail -c 3)"$'\n120\t'"${last_number: -3}" ] ||
    fail "the last rows are '$(zr_peek cells main "$list" -2)'"
  view=$(zr_peek view main "$list")
  read -r first count <<<"$view"
  [ $((first + count)) -ge "$rows" ] || fail "the list shows rows from $first ($count of them), not the latest"
  zr_wait_for 10 zr_text_is 标签_最新一期期号 120 || fail "the latest period shows '$(zr_text 标签_最新一期期号)'"
  zr_text_is 标签_最新一期号码 "$last_number" || fail "the latest number shows '$(zr_text 标签_最新一期号码)'"
}

fill "2024 filled" "$ROWS"
at_latest "$ROWS"
answer=$(zr_peek lag main "$(zr_id 编辑框_结果)" 20) || fail "the window does not answer after the fill"
step "after the fill the window answered within $answer ms"
zr_screenshot "$shots/long-range.png" 10

# A row the player clicks is the list's selection.
zr_read_rect "$list" || fail "no place for the draw list"
xdotool mousemove $((ZR_RECT_X + ZR_RECT_W / 2)) $((ZR_RECT_Y + ZR_RECT_H / 2)) click 1
selected_in_view() {
  local row first count
  row=$(zr_peek selected main "$list")
  read -r first count <<<"$(zr_peek view main "$list")"
  [ "$row" -ge "$first" ] && [ "$row" -lt $((first + count)) ]
}
zr_wait_for 10 selected_in_view || fail "the clicked row is not selected ('$(zr_peek selected main "$list")')"
step "row $(zr_peek selected main "$list") selected"

# Its context menu opens the history backtest.
xdotool mousemove $((ZR_RECT_X + ZR_RECT_W / 2)) $((ZR_RECT_Y + ZR_RECT_H / 2)) click 3
zr_wait_for 10 zr_popup_menu || fail "a right click on the draw list opened no menu"
xdotool key --clearmodifiers --delay 100 Down Return
backtest_win=$(zr_wait_window "$zrtk_pid" '^历史回测$' 20) || fail "历史回测… opened no window"
zr_close "$backtest_win"
zr_wait_gone '^历史回测$' 10 || fail "the backtest window did not close"

# A second fill, a day shorter, replaces the rows: the selection goes, the
# latest row shows.
type_into 编辑框_日期_左 2024-01-02
fill "filled again from 2024-01-02" $((ROWS - 120))
at_latest $((ROWS - 120))
[ "$(zr_peek selected main "$list")" = -1 ] || fail "row $(zr_peek selected main "$list") stays selected after the fill"

# A draw typed in (today's, after the year) refills the list on the window's
# own thread: the window answers again once the list ends on it.
type_into 编辑框_手动期号 001
type_into 编辑框_手动奖号 12345
fill "a typed draw" $((ROWS - 120 + 1)) 按钮_手动添加
[ "$(zr_peek cells main "$list" -1)" = $'001\t345' ] || fail "the last row is '$(zr_peek cells main "$list" -1)'"
read -r first count <<<"$(zr_peek view main "$list")"
[ $((first + count)) -ge $((ROWS - 120 + 1)) ] || fail "the list shows rows from $first, not the typed draw"
zr_wait_for 10 zr_text_is 标签_最新一期号码 12345 || fail "the latest number shows '$(zr_text 标签_最新一期号码)'"

close_zrtk
echo "long_range.sh: passed"
