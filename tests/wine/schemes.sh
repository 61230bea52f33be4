#!/bin/bash
# 方案 and the remembered options with the real zrtk.exe under Wine: two 方案
# saved through the system menu's 方案 ▸ 管理方案… window, the first chosen
# again from the 方案 submenu (its boxes shown, its name in the status bar),
# 手动开奖 and an interval of 7 seconds set; after a restart the window shows
# that 方案 and those options. Screenshots of the submenu and the window
# (build/screenshots/schemes-menu.png, schemes-window.png) for the guide.
#
#   tools/wine-env tests/wine/schemes.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

# The 方案 on drive D: start empty and are put back afterwards.
schemes=$drive_d/方案
if [ -d "$schemes" ]; then mv "$schemes" "$work/schemes.saved"; fi
eval "frame_$(declare -f cleanup)"
cleanup() {
  rm -rf "$schemes"
  if [ -d "$work/schemes.saved" ]; then mv "$work/schemes.saved" "$schemes"; fi
  frame_cleanup
}

scheme_part() { zr_peek part main "$(zr_id 状态条)" 2; }
scheme_part_is() { [ "$(scheme_part)" = "$1" ]; }
checked() { [ "$(zr_peek checked main "$(zr_id "$1")")" = 1 ]; }

# The 方案 submenu: the first item of the program's own in the system menu,
# the thirteenth from its end (seven commands, two options and the three
# windows of the draws' statistics below it).
open_scheme_menu() {
  xdotool windowfocus --sync "$zrtk_win" 2>/dev/null || xdotool windowfocus "$zrtk_win"
  xdotool key --clearmodifiers --delay 150 alt+space Up Up Up Up Up Up Up Up Up Up Up Up Up Right
}
# 管理方案…: the submenu's last item.
open_scheme_window() {
  open_scheme_menu
  xdotool key --clearmodifiers --delay 150 Up Return
  schemes_win=$(zr_wait_window "$zrtk_pid" '^方案$' 20) || fail "管理方案… opened no window"
}
save_as() {
  zr_form_type schemes 编辑框_名称 "$1" || fail "the name box holds '$(zr_form_text schemes 编辑框_名称)'"
  zr_form_click schemes 按钮_保存为 || fail "could not click 保存为方案"
  zr_wait_for 10 test -f "$schemes/$1.ini" || fail "no file $1.ini; the window says '$(zr_form_text schemes 标签_结果)'"
  zr_wait_for 10 scheme_part_is "方案：$1" || fail "the status bar shows '$(scheme_part)' after saving $1"
}

zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
start_portal --days 2
start_zrtk
zr_wait_for 60 rows_above 20 || fail "the draw list holds $(zr_rows) rows"
zr_wait_for 10 scheme_part_is "方案：无" || fail "the status bar shows '$(scheme_part)' without a 方案"

# Two 方案, told apart by their draw windows.
type_into 编辑框_取开奖期 12
open_scheme_window
save_as safe
step "saved safe"
type_into 编辑框_取开奖期 15
zr_wait_for 10 scheme_part_is "方案：safe*" || fail "the status bar shows '$(scheme_part)' after an edit"
save_as bold
step "saved bold"
zr_screenshot "$shots/schemes.png" 10
zr_crop_to_window "$shots/schemes.png" "$shots/schemes-window.png" schemes || fail "no place for the 方案 window"
xdotool key --clearmodifiers Escape 2>/dev/null || true
zr_close "$schemes_win"
zr_wait_gone "$schemes_win" 10 || true

# safe again, from the submenu (the 方案 in their order: bold, safe).
open_scheme_menu
zr_wait_for 10 zr_popup_menu || fail "the 方案 submenu did not show"
zr_screenshot "$shots/schemes-menu.png" 10
xdotool key --clearmodifiers --delay 150 Down Return
zr_wait_for 10 zr_text_is 编辑框_取开奖期 12 || fail "choosing safe shows 取开奖期 '$(zr_text 编辑框_取开奖期)'"
zr_wait_for 10 scheme_part_is "方案：safe" || fail "the status bar shows '$(scheme_part)' after choosing safe"
step "chose safe"

# Options remembered as they change.
click 单选框_手动开奖
type_into 编辑框_自动开奖时间 7
holds_line() { iconv -f GBK -t UTF-8 "$settings" | tr -d '\r' | grep -qx -- "$1"; }
remembered() { holds_line "自动开奖时间=7" && holds_line "开奖方式=手动开奖"; }
zr_wait_for 10 remembered || fail "the settings file holds: $(iconv -f GBK -t UTF-8 "$settings" | tr '\r\n' '  ')"

close_zrtk
start_zrtk
zr_wait_for 10 zr_text_is 编辑框_取开奖期 12 || fail "after a restart 取开奖期 is '$(zr_text 编辑框_取开奖期)'"
zr_wait_for 10 scheme_part_is "方案：safe" || fail "after a restart the status bar shows '$(scheme_part)'"
checked 单选框_手动开奖 || fail "after a restart 手动开奖 is not chosen"
zr_text_is 编辑框_自动开奖时间 7 || fail "after a restart the interval is '$(zr_text 编辑框_自动开奖时间)'"
step "restarted with safe, 手动开奖 and 7 seconds"
close_zrtk
step "passed"
