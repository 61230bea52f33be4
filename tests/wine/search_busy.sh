#!/bin/bash
# The real zrtk.exe under Wine stays quick while a search runs on every core:
# with limits that a set can meet but almost never does (every draw of the
# window a hit with ten numbers: about one candidate in 10^23), the search
# runs until it is stopped; meanwhile a control's text is read many times and
# each read is answered within 100 ms. (Limits that no set can meet are
# refused at once.)
# The stop button then ends the search.
#
#   tools/wine-env tests/wine/search_busy.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"
start_portal --days 2

start_zrtk
click 单选框_手动开奖
zr_wait_for 60 rows_above 10 || fail "the draw list did not fill"

for box in 编辑框_当前连挂_左 编辑框_当前连挂_右 编辑框_范围最大连挂_左 编辑框_范围最大连挂_右; do
  type_into "$box" ""
done
type_into 编辑框_注数_左 10
type_into 编辑框_注数_右 10
type_into 编辑框_取中奖期_左 10
type_into 编辑框_取中奖期_右 10
click 按钮_搜索
zr_wait_for 10 zr_text_is 按钮_搜索 停止搜索 || fail "the search did not start"
attempt() { zr_text 状态条 | sed -n 's/^温馨提示：当前搜索第：\([0-9]*\)个文本\.$/\1/p'; }
searching() { [ -n "$(attempt)" ]; }
zr_wait_for 10 searching || fail "no attempt was counted"
first=$(attempt)

# The CPU time of the program's process (user and system, in clock ticks).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
# The program's process: of those naming zrtk.exe (this script and its
# launchers name it too), the one that has used the most CPU.
busy_pid=0
for pid in $(pgrep -f 'zrtk\.exe' || true); do
  [ "$(ticks "$pid")" -gt "$(ticks "$busy_pid")" ] && busy_pid=$pid
done
cpu_before=$(ticks "$busy_pid")
start_ns=$(date +%s%N)
worst=$(zr_peek lag main "$(zr_id 编辑框_结果)" 100) || fail "the result box could not be read"
cpu_ticks=$(($(ticks "$busy_pid") - cpu_before))
wall_ms=$((($(date +%s%N) - start_ns) / 1000000))
last=$(attempt)
step "100 reads of 编辑框_结果 while searching: the longest took $worst ms;" \
  "attempts $first -> $last; zrtk.exe used $((cpu_ticks * 1000 / $(getconf CLK_TCK))) ms of CPU in $wall_ms ms on $(nproc) cores"
[ "$worst" -le 100 ] || fail "a read of the result box took $worst ms while the search ran"
[ "${last:-0}" -gt "$first" ] || fail "the search did not go on (attempts $first -> $last)"
zr_text_is 按钮_搜索 停止搜索 || fail "the search ended by itself"

# The caption goes back once every searching thread has ended.
click 按钮_搜索
zr_wait_for 10 zr_text_is 按钮_搜索 搜索 || fail "the stop button did not end the search"
step "stopped at attempt $(attempt)"

close_zrtk
echo "search_busy.sh: passed"
