#!/bin/bash
# The window menus and the portal setting window with the real zrtk.exe under
# Wine. A first start with a settings file that names no portal says in the
# notice part where to set it. The system menu (Alt+Space) opens
# "开奖网站…"; an address typed there is tested against the demo portal
# (today's page holds 40 draws), refused when it holds a blank, and saved
# into the settings file, whose other sections stay; the next 手动更新 then
# fills the draw list from that portal without a restart. 关于 shows the
# version in a message box, and a right click on the draw list, Shift+F10
# and the menu key open its menu with 历史回测…. 使用说明 opens the guide
# in a window of its own, once. Screenshots of the windows and the box go to
# build/screenshots/portal*.png and guide.png.
#
#   tools/wine-env tests/wine/portal.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

PORTAL_CAPTION='^开奖网站$'
HINT="温馨提示：请在窗口菜单的“开奖网站…”中设置开奖网站"

# The portal setting window's controls.
pf_id() { zr_form_id portal "$1" || fail "no control $1 in the portal setting form"; }
pf_text() { zr_form_text portal "$1"; }
pf_text_is() { zr_form_text_is portal "$1" "$2"; }
pf_click() { zr_form_click portal "$1" || fail "no place for $1 of the portal setting window"; }
pf_type_address() {
  zr_form_type portal 编辑框_地址 "$1" || fail "the address box holds '$(pf_text 编辑框_地址)', not '$1'"
}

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

# Today's page with 40 draws; the settings file names no portal.
zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
zr_portal_control "$control" "today 40"
start_portal --days 2 --control "$control"
printf '[数据]\r\n取开奖期=7\r\n' | iconv -f UTF-8 -t GBK >"$settings"

start_zrtk
zr_wait_for 90 notice_is "$HINT" || fail "the first start's notice is '$(zr_text 状态条1)'"
step "first start: $HINT"

# 开奖网站… from the system menu.
system_menu 3
portal_win=$(zr_wait_window "$zrtk_pid" "$PORTAL_CAPTION" 20) || fail "开奖网站… opened no window"
zr_wait_for 10 zr_peek rect portal "$(pf_id 按钮_测试)" || fail "zr_peek does not find the portal setting window"
pf_text_is 编辑框_地址 "" || fail "the address box shows '$(pf_text 编辑框_地址)' with no portal set"

# A blank is refused and nothing is written.
pf_type_address "http://$ZR_PORTAL_ADDRESS /x"
pf_click 按钮_保存
zr_wait_for 10 pf_text_is 标签_结果 "地址中不能有空格或控制字符!" || fail "a blank gave '$(pf_text 标签_结果)'"
zr_file_holds "$settings" "[数据]"$'\n'"取开奖期=7" || fail "a refused address changed the settings file"

# 测试 fetches today's page of the demo portal.
address="http://$ZR_PORTAL_ADDRESS"
pf_type_address "$address"
pf_click 按钮_测试
zr_wait_for 30 pf_text_is 标签_结果 "测试成功：今天的开奖页有40期开奖" || fail "测试 said '$(pf_text 标签_结果)'"
step "测试: $(pf_text 标签_结果)"

# 保存 writes the 网络 section and keeps the rest.
pf_click 按钮_保存
zr_wait_for 10 pf_text_is 标签_结果 "已保存,下次获取开奖时使用此地址" || fail "保存 said '$(pf_text 标签_结果)'"
zr_file_holds "$settings" "[数据]"$'\n'"取开奖期=7"$'\n'"[网络]"$'\n'"开奖网站=$address" ||
  fail "the settings file holds '$(iconv -f GBK -t UTF-8 "$settings" | tr -d '\r')'"
zr_screenshot "$shots/portal.png" 10
zr_crop_to_window "$shots/portal.png" "$shots/portal-window.png" portal || fail "no place for the portal setting window"
step "保存: the settings file names $address"

zr_close "$portal_win"
zr_wait_gone "$PORTAL_CAPTION" 10 || fail "the portal setting window did not close"
kill -0 "$zrtk_pid" 2>/dev/null || fail "closing the portal setting window ended the program"

# The next retrieval asks the saved portal: yesterday's 120 draws and today's 40.
click 按钮_手动更新
zr_wait_for 60 rows_are 160 || fail "手动更新 after the save gave $(zr_rows) rows"
step "手动更新 without a restart: $(zr_rows) rows"

# 关于: the program's name and version in a message box.
system_menu 1
about_win=$(zr_wait_window "$zrtk_pid" '^关于$' 20) || fail "关于 opened no message box"
zr_screenshot "$shots/portal-about.png" 10
xdotool windowfocus --sync "$about_win" 2>/dev/null || true
xdotool key --clearmodifiers Return
zr_wait_gone '^关于$' 10 || fail "the 关于 box did not close with Enter"

# The draw list's menu, from a right click: its item is taken with Down and Enter.
zr_read_rect "$(zr_id 超级列表框1)" || fail "no place for the draw list"
xdotool mousemove $((ZR_RECT_X + ZR_RECT_W / 2)) $((ZR_RECT_Y + ZR_RECT_H / 2)) click 3
zr_wait_for 10 popup_menu || fail "a right click on the draw list opened no menu"
zr_screenshot "$shots/portal-list-menu.png" 10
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
zr_crop_to_window "$shots/portal-list-menu.png" "$shots/portal-list-menu-window.png" main || fail "no place for the main window"

# The main window takes the keys again once the player has clicked on its
# title bar, right of the guide's window.
main_in_front() { [ "$(zr_peek state main -1)" = "shown front" ]; }
main_to_front() {
  local mx my mw
  read -r mx my mw _ <<<"$(zr_peek rect main -1)"
  xdotool mousemove $((mx + mw - 120)) $((my + 10)) click 1
  zr_wait_for 10 main_in_front || fail "a click into the main window left it '$(zr_peek state main -1)'"
}

# 使用说明: the guide in a window of its own, its box holding the whole guide
# (an image line as "[图：…]"); chosen again while it is open, no second
# window comes.
GUIDE_CAPTION='^使用说明$'
guide_want=$(sed -E 's/^[[:space:]]*!\[(.*)\]\(.*\)[[:space:]]*$/[图：\1]/' "$repo/docs/guide.zh-CN.md")
guide_shown() { [ "$(zr_peek text guide 0)" = "$guide_want" ]; }
guide_windows() { xdotool search --onlyvisible --name "$GUIDE_CAPTION" 2>/dev/null | wc -l; }
second_guide() { [ "$(guide_windows)" -gt 1 ]; }
system_menu 2
guide_win=$(zr_wait_window "$zrtk_pid" "$GUIDE_CAPTION" 20) || fail "使用说明 opened no window"
zr_wait_for 10 guide_shown ||
  fail "the guide's box differs from the guide: $(diff <(zr_peek text guide 0) <(echo "$guide_want") | head -n 6)"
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
zr_close "$guide_win"
zr_wait_gone "$GUIDE_CAPTION" 10 || fail "the guide's window did not close"
kill -0 "$zrtk_pid" 2>/dev/null || fail "closing the guide's window ended the program"
main_to_front

close_zrtk
echo "portal.sh: passed"
