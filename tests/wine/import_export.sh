#!/bin/bash
# 导入开奖… and 导出… with the real zrtk.exe under Wine: a file of draws,
# chosen in the Open dialog by its full path and read with the day typed in
# the window, goes into the draw history and the draw list; the plan area,
# exported through Save As, is a table that holds each plan line
# (screenshots build/screenshots/import-window.png and export-window.png).
#
#   tools/wine-env tests/wine/import_export.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

# The history on drive D: starts empty and is put back afterwards, before
# the frame's own clean-up.
history_file=$drive_d/开奖历史.csv
zr_keep_files "$work" "$history_file"
rm -f "$history_file"
eval "frame_$(declare -f cleanup)"
cleanup() {
  zr_restore_files "$work" "$history_file"
  frame_cleanup
}

im_text() { zr_form_text import "$1"; }
im_text_is() { zr_form_text_is import "$1" "$2"; }
ex_text() { zr_form_text export "$1"; }
said_begins() { [[ "$(zr_form_text "$1" 标签_结果)" == "$2"* ]]; }

# type_path CAPTION PATH: types the path into the file dialog of the caption
# (its name box has the keys once it shows) and takes it with Enter.
type_path() {
  local dialog
  dialog=$(zr_wait_window "$zrtk_pid" "^$1\$" 20) || fail "no dialog '$1'"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key --clearmodifiers End shift+Home BackSpace
  xdotool type --delay 20 "$2"
  xdotool key --clearmodifiers Return
  zr_wait_gone "^$1\$" 20 || fail "the dialog '$1' stayed open"
}

# Yesterday's 120 draws and today's 40; a plan file of two plan lines and a
# note that a spreadsheet must get as one field.
zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
zr_portal_control "$control" "today 40"
start_portal --days 2 --control "$control"
printf '040期:Pellor|800注|开123 中 底/\r\n041期:Pellor|800注|开456 挂 底/错/容 3/1/0-1\r\n备注,"引号"\r\n' |
  iconv -f UTF-8 -t GBK >"$plan_file"
start_zrtk
zr_wait_for 90 rows_are 160 || fail "the draw list has $(zr_rows) rows, not 160"

# Five draws of the day before yesterday, lines without a day, in a folder
# away from drive D:; the list's range widened to that day first.
before=$(date -d '2 days ago' +%F)
printf '001 10001\r\n002 10002\r\n003 10003\r\n004 10004\r\n005 10005\r\n' >"$work/draws.txt"
type_into 编辑框_日期_左 "$before"

# 导入开奖…, the second item of the draw list's context menu.
zr_read_rect "$(zr_id 列表_开奖)" || fail "no place for the draw list"
xdotool mousemove $((ZR_RECT_X + ZR_RECT_W / 2)) $((ZR_RECT_Y + ZR_RECT_H / 2)) click 3
zr_wait_for 10 zr_popup_menu || fail "a right click on the draw list opened no menu"
xdotool key --clearmodifiers --delay 100 Down Down Return
import_win=$(zr_wait_window "$zrtk_pid" '^导入开奖$' 20) || fail "导入开奖… opened no window"
zr_wait_for 10 im_text_is 编辑框_日期 "$(date +%F)" || fail "the day box holds '$(im_text 编辑框_日期)', not today"
zr_form_type import 编辑框_日期 "$before" || fail "the day box holds '$(im_text 编辑框_日期)'"
zr_form_click import 按钮_文件 || fail "could not click 从文件…"
type_path 选择要导入的开奖文件 "$(winepath -w "$work/draws.txt")"
zr_wait_for 30 im_text_is 标签_结果 "导入完成：新增 5 期。" || fail "the import said '$(im_text 标签_结果)'"
zr_wait_for 10 rows_are 165 || fail "after the import the draw list has $(zr_rows) rows, not 165"
[ "$(zr_cells | head -n 1)" = $'001\t001' ] || fail "the list begins with '$(zr_cells | head -n 1)'"
grep -q "^$before,005,10005,导入"$'\r'"\$" "$history_file" || fail "the history file lacks the imported draws"
zr_screenshot "$shots/import.png" 10
zr_crop_to_window "$shots/import.png" "$shots/import-window.png" import || fail "no place for the import window"
step "导入开奖: 5 draws of $before from $(winepath -w "$work/draws.txt")"
zr_close "$import_win"
zr_wait_gone '^导入开奖$' 10 || fail "the import window did not close"

# 导出… from the system menu (fourth from its end), then 导出计划….
xdotool windowfocus --sync "$zrtk_win" 2>/dev/null || xdotool windowfocus "$zrtk_win"
xdotool key --clearmodifiers --delay 150 alt+space Up Up Up Up Return
export_win=$(zr_wait_window "$zrtk_pid" '^导出$' 20) || fail "导出… opened no window"
zr_form_click export 按钮_导出计划 || fail "could not click 导出计划…"
type_path 导出计划区到 "$(winepath -w "$work/plan.csv")"
zr_wait_for 20 said_begins export "已导出计划区 $(zr_plan | grep -c .) 行到：" || fail "the export said '$(ex_text 标签_结果)'"
[ -f "$work/plan.csv" ] || fail "no file where the export said"
# Each line of the plan area in the table: as it is, or quoted CSV-style.
while IFS= read -r line; do
  [ -n "$line" ] || continue
  field=$line
  if [[ "$line" == *[,\"]* ]]; then field="\"${line//\"/\"\"}\""; fi
  grep -qF -- "$field" "$work/plan.csv" || fail "the exported plan lacks '$field'"
done < <(zr_plan)
[ "$(head -c 3 "$work/plan.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the exported plan has no UTF-8 BOM"
zr_screenshot "$shots/export.png" 10
zr_crop_to_window "$shots/export.png" "$shots/export-window.png" export || fail "no place for the export window"
step "导出计划: $(grep -c . "$work/plan.csv") lines in $(winepath -w "$work/plan.csv")"
zr_close "$export_win"
zr_wait_gone '^导出$' 10 || fail "the export window did not close"

close_zrtk
echo "import_export.sh: passed"
