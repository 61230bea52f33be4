#!/bin/bash
# The notification-area icon of the real zrtk.exe under Wine, read from
# Wine's own tray with zr_tray_peek.exe: its tip tells the latest draw and
# the monitor; a new draw while the main window is minimised flashes the
# window (Wine asks the X server for the window's attention, which xev sees
# on the root window) and shows a balloon; with 最小化到托盘 ticked in the
# system menu the minimised window leaves the screen and a click on the icon
# brings it back; the icon comes back when the taskbar is made anew; with
# 新开奖时复制到剪贴板 cleared a new draw leaves the clipboard alone; the icon
# goes with the program.
#
#   tools/wine-env tests/wine/tray.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

tray_peek=$build/tests/wine/zr_tray_peek.exe
if [ ! -f "$tray_peek" ]; then
  cmake --build "$build" --target zr_tray_peek -j2 >/dev/null || fail "zr_tray_peek.exe could not be built"
fi
tray() { wine "$tray_peek" "$@" 2>/dev/null | tr -d '\r'; }

# tip_is PERIOD MONITOR: the icon's tip tells the draw of the period, as the
# main window's labels show it, and what the monitor does.
tip_is() {
  [ "$(tray tip ZRTK)" = "ZRTK 大底搜索"$'\n'"期号：$1  号码：$(zr_text 标签_最新一期号码)"$'\n'"$2" ]
}
no_icon() { ! tray tip ZRTK >/dev/null; }
# balloon_for PERIOD: the balloon in sight tells a draw of the period; its
# text is left in balloon (the main window may be hidden, so its number is
# compared with the labels once they can be read).
balloon_for() {
  balloon=$(tray balloon) && [[ "$balloon" =~ ^期号：$1$'\n'号码：[0-9]{5}$ ]]
}
balloon_agrees() { [ "${balloon##*号码：}" = "$(zr_text 标签_最新一期号码)" ]; }
# apart_from_balloon: the notification window and the balloon both in sight
# and without a pixel in common.
apart_from_balloon() {
  local nx ny nw nh bx by bw bh
  read -r nx ny nw nh <<<"$(zr_peek rect notify -1)" && read -r bx by bw bh <<<"$(tray balloonplace)" || return 1
  [ $((nx + nw)) -le "$bx" ] || [ $((bx + bw)) -le "$nx" ] || [ $((ny + nh)) -le "$by" ] || [ $((by + bh)) -le "$ny" ]
}
click_icon() {
  local x y w h
  read -r x y w h <<<"$(tray where ZRTK)" || return 1
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
main_visible() { xdotool search --onlyvisible --name "$ZR_MAIN_CAPTION" >/dev/null 2>&1; }
main_hidden() { ! main_visible; }
main_minimised() { [[ "$(zr_peek state main -1)" == minimised* ]]; }
main_shown() { [[ "$(zr_peek state main -1)" == shown* ]]; }
# The system menu from the keyboard, the item UPS steps up from its end
# (8: 新开奖时复制到剪贴板, 9: 最小化到托盘).
system_menu() {
  local keys=() i
  for ((i = 0; i < $1; i++)); do keys+=(Up); done
  xdotool windowfocus --sync "$zrtk_win" 2>/dev/null || xdotool windowfocus "$zrtk_win"
  xdotool key --clearmodifiers --delay 150 alt+space "${keys[@]}" Return
}
settings_hold() { iconv -f GBK -t UTF-8 "$settings" 2>/dev/null | tr -d '\r' | grep -qx "$1"; }
announcement() { echo "[Quovix] <$1期>-重庆五星开-<$(zr_text 标签_最新一期号码)> [Quovix]"; }
clip_is() { [ "$(zr_peek clip)" = "$1" ]; }
# Wine's requests for the attention of the main window's X window, as xev
# on the root window prints them.
attention_asked() {
  grep -A1 "ClientMessage event.*window $(printf '0x%x' "$zrtk_win")," "$work/xev.out" 2>/dev/null |
    grep -c '(_NET_WM_STATE)' || true
}
attention_above() { [ "$(attention_asked)" -gt "$1" ]; }

# --- start at today's 040, the icon's tip tells it ----------------------------------

xev -root -event substructure >"$work/xev.out" 2>&1 &
xev_pid=$!
trap 'kill "$xev_pid" 2>/dev/null || true; cleanup' EXIT

zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
zr_portal_control "$control" "today 40"
start_portal --days 2 --control "$control"
watch_notifications
start_zrtk
zr_wait_for 60 zr_text_is 标签_最新一期期号 040 || fail "the latest period shows '$(zr_text 标签_最新一期期号)'"
zr_wait_for 20 tip_is 040 "自动开奖：每30秒查看一次" || fail "the icon's tip reads '$(tray tip ZRTK)'"
step "icon: '$(tray tip ZRTK | tr '\n' '|')'"

type_into 编辑框_自动开奖时间 2
click 单选框_自动开奖
zr_wait_for 20 tip_is 040 "自动开奖：每2秒查看一次" || fail "after a 2 s interval the tip reads '$(tray tip ZRTK)'"
click 单选框_手动开奖
zr_wait_for 20 tip_is 040 "手动开奖：请点“手动更新”取开奖" || fail "in manual mode the tip reads '$(tray tip ZRTK)'"
click 单选框_自动开奖
zr_wait_for 20 tip_is 040 "自动开奖：每2秒查看一次" || fail "back in automatic mode the tip reads '$(tray tip ZRTK)'"
step "the tip follows the monitor"

# --- minimised onto the taskbar: a new draw flashes the window and shows a balloon ---

zr_peek minimise main -1
zr_wait_for 10 main_minimised || fail "the main window did not minimise"
asked=$(attention_asked)
zr_portal_control "$control" "today 41"
zr_wait_for 30 notifications_reach 1 || fail "041 brought no notification window"
zr_wait_for 20 balloon_for 041 || fail "041 brought the balloon '$(tray balloon | tr '\n' '|')'"
zr_wait_for 10 balloon_agrees || fail "041's balloon tells '$balloon', the window $(zr_text 标签_最新一期号码)"
zr_wait_for 10 attention_above "$asked" || fail "041 did not flash the main window"
zr_wait_for 10 clip_is "$(announcement 041)" || fail "the clipboard holds '$(zr_peek clip)'"
zr_wait_for 10 tip_is 041 "自动开奖：每2秒查看一次" || fail "after 041 the tip reads '$(tray tip ZRTK)'"
step "041 while minimised: notification, balloon '${balloon//$'\n'/|}', flash"

click_icon || fail "no place for the icon"
zr_wait_for 10 main_shown || fail "a click on the icon left the main window '$(zr_peek state main -1)'"
step "a click on the icon restores the window"

# --- 最小化到托盘: minimised, the window leaves the screen -------------------------

system_menu 9
zr_wait_for 10 settings_hold "最小化到托盘=1" || fail "the settings file does not hold the option"
zr_peek minimise main -1
zr_wait_for 10 main_hidden || fail "minimised with 最小化到托盘, the main window stays on the screen"
zr_portal_control "$control" "today 42"
zr_wait_for 30 notifications_reach 2 || fail "042 brought no notification window"
zr_wait_for 20 balloon_for 042 || fail "042 brought the balloon '$(tray balloon | tr '\n' '|')'"
main_hidden || fail "042 brought the hidden main window back"
# The notification rests above the balloon: neither covers the other.
zr_wait_for 10 apart_from_balloon ||
  fail "the notification ($(zr_peek rect notify -1)) covers the balloon ($(tray balloonplace))"
step "042: the notification at $(zr_peek rect notify -1), the balloon at $(tray balloonplace)"
click_icon || fail "no place for the icon"
zr_wait_for 10 main_visible || fail "a click on the icon did not bring the window back"
zr_wait_for 10 main_shown || fail "brought back, the main window is '$(zr_peek state main -1)'"
zr_wait_for 10 balloon_agrees || fail "042's balloon told '$balloon', the window $(zr_text 标签_最新一期号码)"
step "最小化到托盘: hidden, 042's balloon, back with a click"

# --- the taskbar made anew: the icon comes back -------------------------------------

tray forget || fail "the icon could not be taken out of the tray"
zr_wait_for 10 no_icon || fail "the icon is still in the tray"
tray restart || fail "TaskbarCreated could not be sent"
zr_wait_for 10 tip_is 042 "自动开奖：每2秒查看一次" || fail "after TaskbarCreated the tip reads '$(tray tip ZRTK)'"
step "TaskbarCreated: the icon is back"

# --- 新开奖时复制到剪贴板 cleared: the clipboard keeps the last copy --------------------

system_menu 8
zr_wait_for 10 settings_hold "新开奖时复制到剪贴板=0" || fail "the settings file does not hold the cleared copy"
zr_wait_for 10 clip_is "$(announcement 042)" || fail "the clipboard holds '$(zr_peek clip)'"
copied=$(zr_peek clip)
zr_portal_control "$control" "today 43"
zr_wait_for 30 notifications_reach 3 || fail "043 brought no notification window"
zr_wait_for 20 zr_text_is 标签_最新一期期号 043 || fail "043 was not shown"
label3=$(zr_form_id notify 标签_已复制)
zr_wait_for 10 zr_peek text notify "$label3" || fail "zr_peek does not find 043's notification window"
[ -z "$(zr_peek text notify "$label3")" ] || fail "the window claims '$(zr_peek text notify "$label3")'"
clip_is "$copied" || fail "043 replaced the clipboard with '$(zr_peek clip)'"
step "copying cleared: 043 left the clipboard with '$copied'"

# --- closing takes the icon away ----------------------------------------------------

close_zrtk
zr_wait_for 10 no_icon || fail "the icon stays after the program ended"
step "closed: no icon"
echo "tray.sh: passed"
