#!/bin/bash
# The results sources window and the window menus with the real zrtk.exe
# under Wine, against two demo portals. A first start with a settings file
# that names no source says in the notice part where to set it. The system
# menu (Alt+Space) opens "开奖网站…": the built-in source is pointed at the
# first portal, a second source (the second portal's results page as an
# address template, with a row template) is added, tested (the result says
# how many draws it read, the first and the last) and saved into the
# settings file, whose other sections stay; a source whose template matches
# nothing says so and saves nothing. With the first portal stopped, 手动更新
# and the monitor still bring the draws, from the second source, and the
# notice names it. 关于 shows the version in a message box, and a right
# click on the draw list, Shift+F10 and the menu key open its menu with
# 历史回测…. 使用说明 opens the guide in a window of its own, once.
# Screenshots of the windows and the box go to build/screenshots/sources*.png
# and guide.png.
#
#   tools/wine-env tests/wine/sources.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

SOURCES_CAPTION='^开奖网站$'
HINT="温馨提示：请在窗口菜单的“开奖网站…”中设置开奖网站"
SAVED="已保存,下次取开奖时按这些开奖源去取"
DONE_FROM_SECOND="温馨提示：<开奖获取完毕!>(来自 备用站)"

# The sources window's controls.
sf_id() { zr_form_id sources "$1" || fail "no control $1 in the sources form"; }
sf_text() { zr_form_text sources "$1"; }
sf_text_is() { zr_form_text_is sources "$1" "$2"; }
sf_click() { zr_form_click sources "$1" || fail "no place for $1 of the sources window"; }
sf_type() { zr_form_type sources "$1" "$2" || fail "$1 holds '$(sf_text "$1")', not '$2'"; }
sf_selected() { zr_peek selected sources "$(sf_id 列表_源)"; }
sf_selected_is() { [ "$(sf_selected)" = "$1" ]; }
sf_rows() { zr_peek cells sources "$(sf_id 列表_源)"; }
sf_rows_are() { [ "$(sf_rows)" = "$1" ]; }
# sf_click_below_rows: a click into the list below its rows (it has room for five).
sf_click_below_rows() {
  local x y w h
  read -r x y w h <<<"$(zr_peek rect sources "$(sf_id 列表_源)")"
  xdotool mousemove $((x + w / 2)) $((y + h - 8)) click 1
}
sf_result_starts() { [[ "$(sf_text 标签_结果)" == "$1"* ]]; }
sf_enabled() { [ "$(zr_peek enabled sources "$(sf_id "$1")")" = 1 ]; }
sf_disabled() { [ "$(zr_peek enabled sources "$(sf_id "$1")")" = 0 ]; }
settings_are() { zr_file_holds "$settings" "$1"; }
notice_has() { [[ "$(zr_text 状态条)" == *"$1"* ]]; }

# system_menu UPS: opens the main window's system menu from the keyboard and
# takes the item UPS steps up from its end (1: 关于, 2: 使用说明, 3: 开奖网站…).
system_menu() {
  local keys=() i
  for ((i = 0; i < $1; i++)); do keys+=(Up); done
  xdotool windowfocus --sync "$zrtk_win" 2>/dev/null || xdotool windowfocus "$zrtk_win"
  xdotool key --clearmodifiers --delay 150 alt+space "${keys[@]}" Return
}

popup_menu() { zr_popup_menu; }
no_popup_menu() { ! popup_menu; }

# Two portals, today's pages with 40 draws: the first as start_portal starts
# it, the second on a port of its own; the settings file names no source.
zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
zr_portal_control "$control" "today 40"
start_portal --days 2 --control "$control"
first=$ZR_PORTAL_ADDRESS
first_pid=$ZR_PORTAL_PID
mkdir -p "$work/second"
second_control=$work/second/portal.control
zr_portal_control "$second_control" "today 40"
zr_start_portal "$portal" "$work/second" --days 2 --control "$second_control" --log "$work/second/portal.log" ||
  fail "the second demo portal did not start"
second=$ZR_PORTAL_ADDRESS
second_pid=$ZR_PORTAL_PID
ZR_PORTAL_PID=$first_pid
ZR_PORTAL_ADDRESS=$first
trap 'kill "$second_pid" 2>/dev/null || true; cleanup' EXIT
printf '[数据]\r\n取开奖期=7\r\n' | iconv -f UTF-8 -t GBK >"$settings"

start_zrtk
zr_wait_for 90 notice_is "$HINT" || fail "the first start's notice is '$(zr_text 状态条)'"
step "first start: $HINT"

# 开奖网站… from the system menu: the built-in source alone, chosen, without a host.
system_menu 3
sources_win=$(zr_wait_window "$zrtk_pid" "$SOURCES_CAPTION" 20) || fail "开奖网站… opened no window"
zr_wait_for 10 zr_peek rect sources "$(sf_id 按钮_测试)" || fail "zr_peek does not find the sources window"
zr_wait_for 10 sf_rows_are $'内置\t' || fail "the list shows '$(sf_rows)' with no source set"
zr_wait_for 10 sf_selected_is 0 || fail "the list selects row $(sf_selected), not the built-in source"
sf_disabled 编辑框_行模板 || fail "the built-in source's row template can be edited"
sf_disabled 按钮_删除 || fail "the built-in source can be removed"

# The built-in source on the first portal; a second source on the second one.
first_address="http://$first"
second_address="http://$second/kaijiang/kaijiang?lotId=255401&spanType=2&span={日期}_{日期}"
second_template="<tr><td class='gray'>{期号}</td><td class='red big'>{号码}</td><td"
sf_type 编辑框_地址 "$first_address"
sf_click 按钮_添加
zr_wait_for 10 sf_selected_is 1 || fail "添加 left row $(sf_selected) chosen"
zr_wait_for 10 sf_text_is 编辑框_名称 源1 || fail "the new source is named '$(sf_text 编辑框_名称)'"
sf_enabled 编辑框_行模板 || fail "the new source's row template cannot be edited"
sf_type 编辑框_名称 备用站
sf_type 编辑框_地址 "$second_address"
sf_type 编辑框_行模板 "$second_template"
zr_wait_for 10 sf_rows_are "内置"$'\t'"$first_address"$'\n'"备用站"$'\t'"$second_address" ||
  fail "the list shows '$(sf_rows)'"

# The keyboard chooses in the list: Home the built-in source, End the new one.
# A click below the rows leaves the chosen one chosen.
sf_click_below_rows
zr_wait_for 10 sf_selected_is 1 || fail "a click beside the rows left row $(sf_selected) chosen"
xdotool key --clearmodifiers Home
zr_wait_for 10 sf_text_is 编辑框_名称 内置 || fail "Home in the list shows '$(sf_text 编辑框_名称)'"
zr_wait_for 10 sf_disabled 编辑框_行模板 || fail "the built-in source chosen again, its row template can be edited"
xdotool key --clearmodifiers End
zr_wait_for 10 sf_text_is 编辑框_名称 备用站 || fail "End in the list shows '$(sf_text 编辑框_名称)'"
zr_wait_for 10 sf_text_is 编辑框_行模板 "$second_template" || fail "the second source's template reads '$(sf_text 编辑框_行模板)'"

# 测试 reads today's page of the second source.
sf_click 按钮_测试
zr_wait_for 30 sf_result_starts "测试成功：今天的页面有40期开奖"$'\n'"第一期 001 " ||
  fail "测试 said '$(sf_text 标签_结果)'"
[[ "$(sf_text 标签_结果)" == *",最后一期 040 "* ]] || fail "测试 named no last draw: '$(sf_text 标签_结果)'"
[[ "$(sf_text 编辑框_网页)" == "<!DOCTYPE html>"* ]] || fail "the page box shows '$(sf_text 编辑框_网页 | head -n 2)'"
step "测试: $(sf_text 标签_结果 | tr '\n' ' ')"
# The address box shows its address from the start, as the player typed it.
sf_click 编辑框_地址
xdotool key --clearmodifiers Home
zr_screenshot "$shots/sources.png" 10
zr_crop_to_window "$shots/sources.png" "$shots/sources-window.png" sources || fail "no place for the sources window"

# 保存 writes the section 网络 and keeps the rest of the file.
saved_file="[数据]"$'\n'"取开奖期=7"$'\n'"[网络]"$'\n'"源1名称=备用站"$'\n'"源1地址=$second_address"$'\n'"源1编码=自动"$'\n'"源1行模板=$second_template"$'\n'"开奖网站=$first_address"
sf_click 按钮_保存
zr_wait_for 10 sf_text_is 标签_结果 "$SAVED" || fail "保存 said '$(sf_text 标签_结果)'"
settings_are "$saved_file" || fail "the settings file holds '$(iconv -f GBK -t UTF-8 "$settings" | tr -d '\r')'"
step "保存: the settings file names both sources"

# A template that matches nothing says so, and saves nothing.
sf_click 按钮_添加
zr_wait_for 10 sf_selected_is 2 || fail "添加 left row $(sf_selected) chosen"
sf_type 编辑框_地址 "$second_address"
sf_type 编辑框_行模板 "<li class='qh'>{期号}</li><li>{号码}</li>"
sf_click 按钮_测试
zr_wait_for 30 sf_text_is 标签_结果 "测试失败：行模板在今天和昨天的页面中一行也没有找到!"$'\n'"请对照页面源代码改行模板,下面是页面的开头几行" ||
  fail "测试 of a template that matches nothing said '$(sf_text 标签_结果)'"
page_start() { [ "$(sf_text 编辑框_网页 | head -n 3)" = "<!DOCTYPE html>"$'\n'"<html>"$'\n'"<head>" ] &&
  [ "$(sf_text 编辑框_网页 | wc -l)" = 15 ]; }
zr_wait_for 10 page_start || fail "the page box shows '$(sf_text 编辑框_网页 | head -n 3)'"
zr_screenshot "$shots/sources-nothing.png" 10
zr_crop_to_window "$shots/sources-nothing.png" "$shots/sources-nothing-window.png" sources ||
  fail "no place for the sources window"
sf_click_below_rows
xdotool key --clearmodifiers Home
zr_wait_for 10 sf_selected_is 0 || fail "Home left row $(sf_selected) chosen"
sf_click 按钮_保存
zr_wait_for 10 sf_text_is 标签_结果 "没有保存：“源1”上次测试没有读出开奖,请改好后再测试!" ||
  fail "保存 after a test that read nothing said '$(sf_text 标签_结果)'"
zr_wait_for 10 sf_selected_is 2 || fail "the refused source is not chosen (row $(sf_selected))"
settings_are "$saved_file" || fail "a refused save changed the settings file"
step "a template that matches nothing: '$(sf_text 标签_结果)', nothing saved"

# Removed again, the save writes what it wrote before.
sf_click 按钮_删除
zr_wait_for 10 sf_selected_is 1 || fail "删除 left row $(sf_selected) chosen"
sf_click 按钮_保存
zr_wait_for 10 sf_text_is 标签_结果 "$SAVED" || fail "保存 said '$(sf_text 标签_结果)'"
settings_are "$saved_file" || fail "the settings file holds '$(iconv -f GBK -t UTF-8 "$settings" | tr -d '\r')'"

zr_close "$sources_win"
zr_wait_gone "$SOURCES_CAPTION" 10 || fail "the sources window did not close"
kill -0 "$zrtk_pid" 2>/dev/null || fail "closing the sources window ended the program"

# The first portal stopped: 手动更新 brings yesterday's 120 draws and today's
# 40 from the second source, and the notice names it.
zr_stop_portal 10 || fail "the first demo portal did not stop"
click 按钮_手动更新
zr_wait_for 60 rows_are 160 || fail "手动更新 with the first portal stopped gave $(zr_rows) rows"
zr_wait_for 10 notice_is "$DONE_FROM_SECOND" || fail "手动更新 ended with '$(zr_text 状态条)'"
step "手动更新 without a restart, the first portal stopped: $(zr_rows) rows, '$(zr_text 状态条)'"

# The monitor finds the second portal's next draw.
zr_portal_control "$second_control" "today 41"
type_into 编辑框_自动开奖时间 5
click 单选框_自动开奖
zr_wait_for 60 rows_are 161 || fail "the monitor did not list 041 ($(zr_rows) rows)"
zr_wait_for 10 zr_text_is 标签_最新一期期号 041 || fail "the latest period shows '$(zr_text 标签_最新一期期号)'"
zr_wait_for 20 notice_has "(来自 备用站)" || fail "the monitor's notice reads '$(zr_text 状态条)'"
step "the monitor: 041 from the second source, '$(zr_text 状态条)'"
click 单选框_手动开奖

# 关于: the program's name and version in a message box.
system_menu 1
about_win=$(zr_wait_window "$zrtk_pid" '^关于$' 20) || fail "关于 opened no message box"
zr_screenshot "$shots/sources-about.png" 10
xdotool windowfocus --sync "$about_win" 2>/dev/null || true
xdotool key --clearmodifiers Return
zr_wait_gone '^关于$' 10 || fail "the 关于 box did not close with Enter"

# The draw list's menu, from a right click: its item is taken with Down and Enter.
zr_read_rect "$(zr_id 列表_开奖)" || fail "no place for the draw list"
xdotool mousemove $((ZR_RECT_X + ZR_RECT_W / 2)) $((ZR_RECT_Y + ZR_RECT_H / 2)) click 3
zr_wait_for 10 popup_menu || fail "a right click on the draw list opened no menu"
zr_screenshot "$shots/sources-list-menu.png" 10
xdotool key --clearmodifiers --delay 100 Down Return
zr_wait_for 10 no_popup_menu || fail "the draw list's menu stayed open"
# Its item, 历史回测…, opened the backtest window, which has the keys: closed
# again, and the list clicked so that it has the focus.
backtest_in_front() { [ "$(zr_peek state backtest -1)" = "shown front" ]; }
backtest_win=$(zr_wait_window "$zrtk_pid" '^历史回测$' 20) || fail "历史回测… from the list's menu opened no window"
zr_wait_for 10 backtest_in_front || fail "the backtest window is '$(zr_peek state backtest -1)'"
zr_close "$backtest_win"
zr_wait_gone '^历史回测$' 10 || fail "the backtest window did not close"
xdotool mousemove $((ZR_RECT_X + ZR_RECT_W / 2)) $((ZR_RECT_Y + ZR_RECT_H / 2)) click 1
# From the keyboard, on the list with the focus: Shift+F10 and the menu key.
for key in shift+F10 Menu; do
  xdotool key --clearmodifiers "$key"
  zr_wait_for 10 popup_menu || fail "$key on the draw list opened no menu"
  xdotool key --clearmodifiers Escape
  zr_wait_for 10 no_popup_menu || fail "the draw list's menu from $key stayed open after Escape"
done
# The list's menu as the guide shows it: the main window cut out of the shot.
zr_crop_to_window "$shots/sources-list-menu.png" "$shots/sources-list-menu-window.png" main || fail "no place for the main window"

# The main window takes the keys again once the player has clicked on its
# title bar where the guide's window, opened beside it, does not cover it.
main_in_front() { [ "$(zr_peek state main -1)" = "shown front" ]; }
main_to_front() {
  local mx my mw gx gw x guide_rect
  read -r mx my mw _ <<<"$(zr_peek rect main -1)"
  x=$((mx + 200))
  # The guide's window, when one is open.
  guide_rect=$(zr_peek rect guide -1 || true)
  if [ -n "$guide_rect" ]; then
    read -r gx _ gw _ <<<"$guide_rect"
    if [ "$x" -ge "$gx" ] && [ "$x" -lt $((gx + gw)) ]; then x=$((gx + gw + 100)); fi
  fi
  xdotool mousemove "$x" $((my + 10)) click 1
  zr_wait_for 10 main_in_front || fail "a click into the main window left it '$(zr_peek state main -1)'"
}

# 使用说明: the guide in a window of its own, its box holding the whole guide
# as plain text (the rendering zr_guidetext writes, none of Markdown's marks
# left: no table rule, no bold stars, no link); chosen again while it is
# open, no second window comes. Dragged larger by its corner, the box grows
# with it.
GUIDE_CAPTION='^使用说明$'
guidetext=$build/tools/zr_guidetext.exe
[ -f "$guidetext" ] || cmake --build "$build" --target zr_guidetext -j2 >/dev/null || fail "no $guidetext"
guide_want=$(wine "$guidetext" "$(winepath -w "$repo/docs/guide.zh-CN.md" 2>/dev/null)" 2>/dev/null | tr -d '\r')
[ "$(wc -l <<<"$guide_want")" -gt 300 ] || fail "zr_guidetext rendered the guide as $(wc -l <<<"$guide_want") lines"
guide_shown() { [ "$(zr_peek text guide 0)" = "$guide_want" ]; }
guide_windows() { xdotool search --onlyvisible --name "$GUIDE_CAPTION" 2>/dev/null | wc -l; }
second_guide() { [ "$(guide_windows)" -gt 1 ]; }
system_menu 2
guide_win=$(zr_wait_window "$zrtk_pid" "$GUIDE_CAPTION" 20) || fail "使用说明 opened no window"
zr_wait_for 10 guide_shown ||
  fail "the guide's box differs from the guide: $(diff <(zr_peek text guide 0) <(echo "$guide_want") | head -n 6)"
guide_box=$(zr_peek text guide 0)
for mark in '|---' '**' ']('; do
  [[ $guide_box != *"$mark"* ]] || fail "the guide's box holds '$mark': $(grep -nF -- "$mark" <<<"$guide_box" | head -n 2)"
done
zr_screenshot "$shots/guide.png" 10
zr_crop_to_window "$shots/guide.png" "$shots/guide.png" guide || fail "no place for the guide's window"
step "使用说明: the window shows the guide, $(zr_peek text guide 0 | wc -l) lines"
main_to_front
system_menu 2
if zr_wait_for 3 second_guide; then fail "使用说明 chosen again opened a second window"; fi
# Closed with Alt+F4 once the player has clicked into it (now behind the
# main window: raised first, as a click on its taskbar button does) and it
# has the focus.
xdotool windowraise "$guide_win"
read -r gx gy gw gh <<<"$(zr_peek rect guide 0)"
xdotool mousemove $((gx + gw / 2)) $((gy + gh / 2)) click 1
guide_in_front() { [ "$(zr_peek state guide -1)" = "shown front" ]; }
zr_wait_for 10 guide_in_front || fail "a click into the guide's window left it '$(zr_peek state guide -1)'"
read -r _ _ box_w box_h <<<"$(zr_peek rect guide 0)"
read -r wx wy ww wh <<<"$(zr_peek rect guide -1)"
# By its lower left corner: the window opens beside the main window, and its
# right edge may stand at the screen's.
xdotool mousemove $((wx + 2)) $((wy + wh - 2)) mousedown 1 mousemove $((wx - 60)) $((wy + wh + 40)) \
  mousemove $((wx - 120)) $((wy + wh + 80)) mouseup 1
box_grown() {
  local w h
  read -r _ _ w h <<<"$(zr_peek rect guide 0)"
  [ "$w" -ge $((box_w + 100)) ] && [ "$h" -ge $((box_h + 60)) ]
}
zr_wait_for 10 box_grown ||
  fail "the guide's window dragged larger by its lower left corner: its box is '$(zr_peek rect guide 0)' (was $box_w x $box_h), the window '$(zr_peek rect guide -1)'"
step "使用说明: dragged larger, the box is $(zr_peek rect guide 0 | cut -d' ' -f3-)"
zr_close "$guide_win"
zr_wait_gone "$GUIDE_CAPTION" 10 || fail "the guide's window did not close"
kill -0 "$zrtk_pid" 2>/dev/null || fail "closing the guide's window ended the program"
main_to_front

close_zrtk
echo "sources.sh: passed"
