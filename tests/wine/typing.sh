#!/bin/bash
# Typing into the plan area while a worker appends to it, with the real
# zrtk.exe under Wine: the demo portal publishes a draw every few seconds,
# automatic mode polls every second, and each new draw appends its plan line
# (选择框_自动更新计划 is ticked by default) while xdotool keeps typing letters into the
# plan area. At the end every typed letter is there in its order, the plan
# lines left when the letters are taken out run without a gap from the first
# new draw to the last, and the plan file holds the plan area's text. Closing
# the window then ends the program with exit code 0.
#
#   tools/wine-env tests/wine/typing.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"
start_portal --every 3 --days 2

start_zrtk

# One quick search first, so that the plan lines have result numbers to be
# judged on (a draw without numbers gets no 中/挂 line).
click 单选框_手动开奖
zr_wait_for 10 notice_is "温馨提示：手动开奖已开启,请勿忘开奖时间" || fail "manual mode did not start"
zr_wait_for 60 rows_above 0 || fail "the draw list did not fill"
type_into 编辑框_大底个数 1
type_into 编辑框_容对_左 1
type_into 编辑框_容对_右 1
click 按钮_搜索
counted() { [[ "$(zr_text 标签_注数)" =~ ^注数：[1-9][0-9]*注 ]]; }
zr_wait_for 90 counted || fail "the search left 标签_注数 at '$(zr_text 标签_注数)'"
step "searched: $(zr_text 标签_注数)"

# Automatic mode every second: the first new draw brings the first plan line.
before=$(zr_text 标签_最新一期期号)
type_into 编辑框_自动开奖时间 1
click 单选框_自动开奖
zr_wait_for 30 text_not 标签_最新一期期号 "$before" || fail "no new draw after $before"
zr_wait_for 15 lines_above 0 || fail "the new draw added no plan line"
first=$(zr_plan | head -n 1 | cut -c1-3)
step "first plan line for period $first"

# Letters that no plan line holds, typed at the end of the plan area without
# a pause for as long as eight more draws take; the typist notes each chunk
# once it is typed.
letters=abcdfghijkmnpqstuvwxyz
click 编辑框_计划区
xdotool key --clearmodifiers ctrl+End
: >"$work/typed"
(
  n=0
  while [ ! -e "$work/stop" ]; do
    chunk=${letters:$((n % ${#letters})):8}
    xdotool type --delay 60 "$chunk"
    printf '%s' "$chunk" >>"$work/typed"
    n=$((n + ${#chunk}))
  done
) &
typist=$!
latest_from() { [ "$((10#$(zr_text 标签_最新一期期号)))" -ge "$1" ]; }
zr_wait_for 60 latest_from $((10#$first + 8)) || true
touch "$work/stop"
wait "$typist" || fail "xdotool stopped typing"
typed=$(cat "$work/typed")
latest_from $((10#$first + 8)) || fail "the portal's draws stopped coming (latest $(zr_text 标签_最新一期期号))"
step "typed ${#typed} letters while draws $first to $(zr_text 标签_最新一期期号) came in"

# No more draws: the area settles, and the plan file follows it.
click 单选框_手动开奖
kill "$ZR_PORTAL_PID" 2>/dev/null || true
shown_typed() { [ "$(zr_plan | tr -cd "$letters")" = "$typed" ]; }
zr_wait_for 15 shown_typed || fail "the plan area holds the letters '$(zr_plan | tr -cd "$letters")', typed: '$typed'"
file_is_area() { zr_file_holds "$plan_file" "$(zr_plan)"; }
zr_wait_for 15 file_is_area || fail "the plan file differs from the plan area"

# The plan lines, the letters taken out: whole lines, one for each period.
last=$(zr_text 标签_最新一期期号)
iconv -f GBK -t UTF-8 "$plan_file" | tr -d "$letters" >"$work/lines"
[ "$(tail -c 2 "$work/lines" | od -An -tx1 | tr -d ' \n')" = 0d0a ] || fail "the plan does not end with a whole line"
expected=$((10#$last - 10#$first + 1))
[ "$(wc -l <"$work/lines")" = "$expected" ] ||
  fail "$(wc -l <"$work/lines") plan lines for the $expected periods $first to $last: $(cat "$work/lines")"
period=$((10#$first))
while IFS= read -r line; do
  # A draw that came while the search it started still ran passed without numbers.
  pattern="^$(printf '%03d' "$period")期:(Pellor\|[0-9]+注\|开[0-9]{3} (中|挂) 底/.*|无号码\(.*\),不计入统计)"$'\r'"\$"
  [[ "$line" =~ $pattern ]] || fail "plan line for period $period: '$line'"
  period=$((period + 1))
done <"$work/lines"
step "all ${#typed} letters and the $expected plan lines $first to $last are in the area and the plan file"

close_zrtk
echo "typing.sh: passed"
