#!/bin/bash
# 恢复计划… with the real zrtk.exe under Wine: a plan typed into the plan
# area, then select-all and Delete there, empties the plan file; the copy
# the program made in 计划区备份 beside it is listed in the 恢复计划 window
# (screenshot build/screenshots/restore-window.png), shown when chosen, and
# 恢复 after a yes brings the plan back into the area and the file.
#
#   tools/wine-env tests/wine/restore_plan.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

# The backups on drive D: start empty and are put back afterwards, before
# the frame's own clean-up.
backups=$drive_d/计划区备份
if [ -d "$backups" ]; then mv "$backups" "$work/backups.saved"; fi
eval "frame_$(declare -f cleanup)"
cleanup() {
  rm -rf "$backups"
  if [ -d "$work/backups.saved" ]; then mv "$work/backups.saved" "$backups"; fi
  frame_cleanup
}

rs_text() { zr_form_text restore "$1"; }
copies() { find "$backups" -maxdepth 1 -name '计划区-*.txt' 2>/dev/null | wc -l; }
copies_reach() { [ "$(copies)" -ge "$1" ]; }
plan_file_is() { zr_file_holds "$plan_file" "$1"; }
plan_file_empty() { [ -f "$plan_file" ] && [ ! -s "$plan_file" ]; }

zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
start_portal --days 2
start_zrtk

# A plan typed into the empty area (no copy of an empty plan file).
plan="041 plan to keep 123"
type_into 编辑框_计划区 "$plan"
zr_wait_for 10 plan_file_is "$plan" || fail "the plan file does not hold the typed plan"
[ "$(copies)" = 0 ] || fail "$(copies) copies of an empty plan file"
step "typed: $plan"

# The slip: select-all and Delete in the plan area.
click 编辑框_计划区
xdotool key --clearmodifiers ctrl+a Delete
zr_wait_for 10 zr_text_is 编辑框_计划区 "" || fail "the plan area still holds '$(zr_plan)'"
zr_wait_for 10 plan_file_empty || fail "the plan file was not emptied"
zr_wait_for 10 copies_reach 1 || fail "no copy in 计划区备份 after the plan was deleted"
copy=$(find "$backups" -maxdepth 1 -name '计划区-*.txt' | head -n 1)
zr_file_holds "$copy" "$plan" || fail "the copy $(basename "$copy") holds '$(iconv -f GBK -t UTF-8 "$copy")'"
step "deleted; copy $(basename "$copy")"

# 恢复计划… from the system menu (fifth from its end).
xdotool windowfocus --sync "$zrtk_win" 2>/dev/null || xdotool windowfocus "$zrtk_win"
xdotool key --clearmodifiers --delay 150 alt+space Up Up Up Up Up Return
restore_win=$(zr_wait_window "$zrtk_pid" '^恢复计划$' 20) || fail "恢复计划… opened no window"
list=$(zr_form_id restore 列表_备份)
first_row() { zr_peek cells restore "$list" | head -n 1; }
stamp=$(basename "$copy" .txt)
stamp=${stamp#计划区-}
when="${stamp:0:4}-${stamp:4:2}-${stamp:6:2} ${stamp:9:2}:${stamp:11:2}:${stamp:13:2}"
row_shows_copy() { [ "$(first_row)" = "$when"$'\t'"${#plan} 字节" ]; }
zr_wait_for 10 row_shows_copy || fail "the list's first row is '$(first_row)'"

# The copy chosen from the keyboard: its text in the box.
read -r x y w h <<<"$(zr_peek rect restore "$list")"
xdotool mousemove $((x + w / 2)) $((y + h - 8)) click 1
xdotool key --clearmodifiers Home
zr_wait_for 10 zr_form_text_is restore 编辑框_内容 "$plan" || fail "the box shows '$(rs_text 编辑框_内容)'"
zr_screenshot "$shots/restore.png" 10
zr_crop_to_window "$shots/restore.png" "$shots/restore-window.png" restore || fail "no place for the restore window"

# 恢复, and 是 in the question that follows.
zr_form_click restore 按钮_恢复 || fail "could not click 恢复"
question_shown() { [ "$(xdotool search --onlyvisible --name '^恢复计划$' 2>/dev/null | grep -vc "^$restore_win\$")" -ge 1 ]; }
zr_wait_for 20 question_shown || fail "恢复 asked nothing"
question=$(xdotool search --onlyvisible --name '^恢复计划$' | grep -v "^$restore_win\$" | head -n 1)
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key --clearmodifiers y
zr_wait_for 10 zr_text_is 编辑框_计划区 "$plan" || fail "the plan area holds '$(zr_plan)' after 恢复"
zr_wait_for 10 plan_file_is "$plan" || fail "the plan file does not hold the restored plan"
said_done() { [[ "$(rs_text 标签_结果)" == "已把 $when 的备份恢复到计划区。" ]]; }
zr_wait_for 10 said_done || fail "the window said '$(rs_text 标签_结果)'"
step "restored: $(zr_plan)"

zr_close "$restore_win"
zr_wait_gone '^恢复计划$' 10 || fail "the restore window did not close"
close_saving_plan
