#!/bin/bash
# Searches that cannot run are refused in the real zrtk.exe under Wine, and
# the status bar's search part says why:
# - after a last-three search, 后二 chosen with its 大底个数 empty (as it
#   starts): refused at once, and the last-three result stays in 编辑框_结果
#   and 编辑框_后三结果;
# - three draws typed by hand, the newest the same number as the third
#   newest, under the default limits (two misses last, none longer), which
#   need the one a miss and the other a hit: refused at once, naming the two
#   draws, with an empty result and the button back at 搜索.
#
#   tools/wine-env tests/wine/search_refused.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"
start_portal --days 2

start_zrtk
click 单选框_手动开奖
zr_wait_for 60 rows_above 10 || fail "the draw list did not fill"
search_part_is() { [ "$(zr_search_part)" = "$1" ]; }

# A last-three result to keep.
zr_small_search || fail "the last-three search did not finish"
kept=$(zr_text 编辑框_结果)
kept_three=$(zr_text 编辑框_后三结果)
[ -n "$kept" ] || fail "the last-three search left no result"
step "last-three result: $(zr_text 标签_注数)"

click 单选框_后二
[ -z "$(zr_text 编辑框_大底个数_后二)" ] || fail "后二's 大底个数 is not empty as the program starts"
click 按钮_搜索
refusal="搜索提示：后二的大底个数为空或为0,请填写要找几个大底!"
zr_wait_for 10 search_part_is "$refusal" || fail "the search part reads '$(zr_search_part)', not the refusal of an empty 大底个数"
zr_text_is 编辑框_结果 "$kept" || fail "the refused last-two search changed 编辑框_结果"
zr_text_is 编辑框_后三结果 "$kept_three" || fail "the refused last-two search changed 编辑框_后三结果"
zr_text_is 按钮_搜索 搜索 || fail "the button reads '$(zr_text 按钮_搜索)' after a refusal"
step "后二 with 大底个数 empty: '$(zr_search_part)', 编辑框_结果 kept"

# Three draws typed by hand, the first and the last the same number.
click 单选框_后三
latest=$(zr_text 标签_最新一期期号)
prefix=${latest%???}
period=$((10#${latest: -3}))
# Periods after the latest one, never one the list holds already (late in
# the day the demo portal has published all 120, and a typed period that is
# there already adds no row).
for number in 12345 67890 12345; do
  period=$((period + 1))
  rows=$(zr_rows)
  zr_wait_for 60 zr_text_is 按钮_搜索 搜索 || fail "a search started by a typed draw did not end"
  type_into 编辑框_手动期号 "$prefix$(printf '%03d' "$period")"
  type_into 编辑框_手动奖号 "$number"
  click 按钮_手动添加
  zr_wait_for 10 rows_above "$rows" || fail "the typed draw $number added no row"
done
zr_wait_for 60 zr_text_is 按钮_搜索 搜索 || fail "a search started by a typed draw did not end"
zr_text_is 编辑框_当前连挂_左 2 && zr_text_is 编辑框_范围最大连挂_右 2 || fail "not the default limits"
click 按钮_搜索
refused() { [[ "$(zr_search_part)" == 搜索提示：最近第1期和第3期开的都是*,条件却要第1期挂、第3期中,没有大底能做到,请改条件! ]]; }
zr_wait_for 10 refused || fail "the search part reads '$(zr_search_part)', not why no set can meet the limits"
zr_wait_for 10 zr_text_is 按钮_搜索 搜索 || fail "the button reads '$(zr_text 按钮_搜索)' after the refusal"
zr_text_is 编辑框_结果 "" || fail "编辑框_结果 holds '$(zr_text 编辑框_结果)' after the refusal"
step "newest draw again two draws before: '$(zr_search_part)'"

close_zrtk
echo "search_refused.sh: passed"
