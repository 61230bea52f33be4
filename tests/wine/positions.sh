#!/bin/bash
# 位置 in the real zrtk.exe under Wine: a click on 前三 in the last-three
# group's caption line makes the draw list show each draw's first three
# digits, and a 前三 search's plan line judges the first three digits of a
# draw typed by hand: 开 the first three, 中 because they are among the result
# numbers although the last three are not. Screenshot:
# build/screenshots/positions.png.
#
#   tools/wine-env tests/wine/positions.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"
start_portal --days 2

start_zrtk
click 单选框_手动开奖
zr_wait_for 60 rows_above 10 || fail "the draw list did not fill"

click 单选框_位置_前三
latest_number=$(zr_text 标签_最新一期号码)
last_row_shows() { [ "$(zr_cells | tail -n 1 | cut -f2)" = "${latest_number:0:3}" ]; }
zr_wait_for 10 last_row_shows || fail "the list's last row shows '$(zr_cells | tail -n 1 | cut -f2)', not the first three digits of $latest_number"
step "前三: the list shows ${latest_number:0:3} for $latest_number"
import -window root "$shots/positions.png" 2>/dev/null || true

zr_small_search || fail "the 前三 search did not finish"
result=" $(zr_text 编辑框_结果)"
in_result() { [[ "$result" == *" $1 "* ]]; }
# A number whose first three digits are a result number and whose last
# three are not.
typed=""
for first in $result; do
  for tail in 00 13 27 38 46 59 61 75 84 92; do
    if ! in_result "${first:2:1}$tail"; then
      typed=$first$tail
      break 2
    fi
  done
done
[ -n "$typed" ] || fail "no number to type from the result '$result'"

latest=$(zr_text 标签_最新一期期号)
period="${latest%???}$(printf '%03d' $((10#${latest: -3} % 120 + 1)))"
type_into 编辑框_手动期号 "$period"
type_into 编辑框_手动奖号 "$typed"
click 按钮_手动添加
zr_wait_for 10 planned "$period" || fail "no plan line for $period"
line=$(zr_plan | grep "^$period期:" | tail -n 1)
[[ "$line" == *"|开${typed:0:3} 中 底/"* ]] || fail "the plan line '$line' does not judge ${typed:0:3} (the first three of $typed) a hit"
step "typed $typed: '$line'"

close_zrtk
echo "positions.sh: passed"
