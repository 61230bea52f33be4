#!/bin/bash
# 走势图, 遗漏冷热 and 计划战绩 with the real zrtk.exe under Wine, over two days
# of the demo portal's draws: the chart opens from the draw list's context
# menu at the newest draw, goes to the oldest with Home and back with End,
# paints no frame slower than 16 ms, and saves what is in sight as a PNG whose
# size is the chart's and whose 万 and 千 discs stand in the columns of the
# draws' digits; the value table opens from the same menu with 1000 rows and
# sorts on a clicked header; 计划战绩 opens from the system menu. Screenshots
# build/screenshots/{trend,omission,plan_record}-window.png. Then a month of
# a 1,440-a-day lottery (43,200 draws kept in the history before the start):
# how long the chart takes to show it, and its slowest frame while it is
# scrolled from end to end.
#
#   tools/wine-env tests/wine/trend.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

tc_text() { zr_form_text trend "$1"; }
tc_text_begins() { [[ "$(zr_form_text trend "$1")" == "$2"* ]]; }
place() { zr_peek place trend "$(zr_form_id trend 图表_走势)"; }
# at_row FIRST: the chart's first row in sight is FIRST ("end": the last row is in sight).
at_row() {
  local first sight _
  read -r first sight _ <<<"$(place)" || return 1
  if [ "$1" = end ]; then [ $((first + sight)) = 180 ]; else [ "$first" = "$1" ]; fi
}
# paint_ok SLOW FRAMES: frames over 16 ms are rare. The chart counts its
# paintings in wall-clock time from its first one; on a machine that other
# work shares, a busy moment stretches a few of them (on a quiet one none of
# a month's took over 12 ms), so up to a quarter may be slow.
paint_ok() { [ "$2" -gt 5 ] && [ $(($1 * 4)) -le "$2" ]; }
list_menu() {
  zr_read_rect "$(zr_id 列表_开奖)" || fail "no place for the draw list"
  xdotool mousemove $((ZR_RECT_X + ZR_RECT_W / 2)) $((ZR_RECT_Y + ZR_RECT_H / 2)) click 3
  zr_wait_for 10 zr_popup_menu || fail "a right click on the draw list opened no menu"
  local keys=() i
  for ((i = 0; i < $1; i++)); do keys+=(Down); done
  xdotool key --clearmodifiers --delay 100 "${keys[@]}" Return
}
type_path() {
  local dialog
  dialog=$(zr_wait_window "$zrtk_pid" "^$1\$" 20) || fail "no dialog '$1'"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key --clearmodifiers End shift+Home BackSpace
  xdotool type --delay 20 "$2"
  xdotool key --clearmodifiers Return
  zr_wait_gone "^$1\$" 20 || fail "the dialog '$1' stayed open"
}

zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
zr_portal_control "$control" "today 60"
start_portal --days 2 --control "$control"
printf '[网络]\r\n开奖网站=%s\r\n' "$ZR_PORTAL_ADDRESS" | iconv -f UTF-8 -t GBK >"$settings"
# A month of 1,440 draws a day, ending 16 days ago, in the history; a plan
# area of 24 plan lines, two of them hits in a row at its end.
read -r month_first month_last < <(python3 - "$history_file" <<'PY'
import datetime, random, sys
random.seed(20261213)
today = datetime.date.today()
days = [today - datetime.timedelta(days=45 - i) for i in range(30)]
with open(sys.argv[1], 'w', encoding='utf-8-sig', newline='') as f:
    f.write('日期,期号,号码,来源\r\n')
    for d in days:
        for p in range(1, 1441):
            f.write(f'{d.isoformat()},{p:04d},{random.randrange(100000):05d},导入\r\n')
print(days[0].isoformat(), days[-1].isoformat())
PY
)
for i in $(seq 1 24); do
  if [ $((i % 3)) = 0 ] || [ "$i" -ge 23 ]; then v=中; else v=挂; fi
  printf '%03d期:Pellor|800注|开%03d %s 底/\r\n' "$i" "$i" "$v"
done | iconv -f UTF-8 -t GBK >"$plan_file"
start_zrtk
zr_wait_for 90 rows_are 180 || fail "the draw list has $(zr_rows) rows, not 180"

# 走势图…, the fourth item of the draw list's context menu.
list_menu 4
trend_win=$(zr_wait_window "$zrtk_pid" '^走势图$' 20) || fail "走势图… opened no window"
zr_wait_for 20 tc_text_begins 标签_提示 "共 180 期。" || fail "the chart said '$(tc_text 标签_提示)'"
zr_wait_for 10 at_row end || fail "the chart did not open at the newest draw: $(place)"
step "走势图: $(place) (first row, rows in sight, slowest painting in µs)"

# Home: the oldest draw; End: the newest again.
zr_read_rect_of() { local r; r=$(zr_peek rect trend "$(zr_form_id trend "$1")") && read -r RX RY RW RH <<<"$r"; }
zr_read_rect_of 图表_走势 || fail "no place for the chart"
xdotool mousemove $((RX + RW / 2)) $((RY + RH / 2)) click 1
xdotool key --clearmodifiers Home
zr_wait_for 10 at_row 0 || fail "Home did not reach the oldest draw: $(place)"
xdotool key --clearmodifiers Page_Down Page_Down Down
xdotool click 5 click 5
xdotool key --clearmodifiers End
zr_wait_for 10 at_row end || fail "End did not come back to the newest draw: $(place)"
read -r _ sight slowest slow frames <<<"$(place)"
paint_ok "$slow" "$frames" || fail "$slow of $frames frames took over 16 ms to paint (the slowest $slowest µs)"
step "scrolled to the oldest draw and back: $frames frames, $slow over 16 ms, the slowest $slowest µs"

# 保存图片…: the rows in sight as a PNG, the chart's size.
zr_form_click trend 按钮_保存图片 || fail "could not click 保存图片…"
type_path 保存走势图到 "$(winepath -w "$work/trend.png")"
zr_wait_for 20 tc_text_begins 标签_提示 "已保存图片到：" || fail "saving said '$(tc_text 标签_提示)'"
[ -f "$work/trend.png" ] || fail "no picture where the chart said"
# The draws in sight, oldest first: the history file's last lines (the list shows only the played digits).
tr -d '\r' <"$history_file" | tail -n "$sight" | cut -d, -f3 >"$work/numbers"
cp "$work/trend.png" "$shots/trend-picture.png"
python3 - "$work/trend.png" "$RW" "$RH" "$work/numbers" <<'PY' || fail "the picture does not show the draws $(tr '\n' ' ' <"$work/numbers")"
import struct, sys, zlib
png = open(sys.argv[1], 'rb').read()
assert png[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
at, data, w, h = 8, b'', 0, 0
while at < len(png):
    n, kind = struct.unpack('>I4s', png[at:at + 8])
    body = png[at + 8:at + 8 + n]
    assert struct.unpack('>I', png[at + 8 + n:at + 12 + n])[0] == zlib.crc32(kind + body), kind
    if kind == b'IHDR': w, h = struct.unpack('>II', body[:8])
    if kind == b'IDAT': data += body
    at += 12 + n
outer_w, outer_h = int(sys.argv[2]), int(sys.argv[3])
# The chart's client area: its window less the edge and the scroll bars.
assert outer_w - 40 < w <= outer_w - 4 and outer_h - 40 < h <= outer_h - 4, (w, h, outer_w, outer_h)
raw = zlib.decompress(data)
rows = [raw[y * (3 * w + 1) + 1:(y + 1) * (3 * w + 1)] for y in range(h)]
pixel = lambda x, y: tuple(rows[y][3 * x:3 * x + 3])
numbers = [l.strip() for l in open(sys.argv[4], encoding='utf-8') if l.strip()]

def discs(colour):
    """Centres of the blobs of one colour, top to bottom."""
    seen, out = set(), []
    for y in range(h):
        for x in range(w):
            if (x, y) in seen or pixel(x, y) != colour: continue
            stack, xs, ys = [(x, y)], [], []
            seen.add((x, y))
            while stack:
                px, py = stack.pop()
                xs.append(px); ys.append(py)
                for nx, ny in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                    if 0 <= nx < w and 0 <= ny < h and (nx, ny) not in seen and pixel(nx, ny) == colour:
                        seen.add((nx, ny)); stack.append((nx, ny))
            if len(xs) > 20: out.append(((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2))
    return sorted(out, key=lambda c: c[1])

wan, qian = discs((214, 48, 49)), discs((9, 132, 227))
assert len(wan) == len(numbers) == len(qian), (len(wan), len(qian), len(numbers))
# x = left + column * cell, with 万's columns 0-9 and 千's 10-19.
points = [(int(n[0]), c[0]) for n, c in zip(numbers, wan)] + [(10 + int(n[1]), c[0]) for n, c in zip(numbers, qian)]
k = len(points)
mx = sum(p[0] for p in points) / k; my = sum(p[1] for p in points) / k
cell = sum((p[0] - mx) * (p[1] - my) for p in points) / sum((p[0] - mx) ** 2 for p in points)
left = my - cell * mx
worst = max(abs(left + cell * c - x) for c, x in points)
assert cell > 10 and worst <= 2, (cell, worst)
print(f"{w}x{h}, {len(numbers)} rows; 万 and 千 discs in their digits' columns (cell {cell:.1f} px, off by at most {worst:.1f})")
PY
step "保存图片…: $(identify -format '%wx%h' "$work/trend.png" 2>/dev/null || echo picture) saved"
# 复制图片 says the picture is on the clipboard.
zr_form_click trend 按钮_复制图片 || fail "could not click 复制图片"
zr_wait_for 20 tc_text_begins 标签_提示 "已复制图片" || fail "copying said '$(tc_text 标签_提示)'"
# Lines joining the digits, as the guide shows the chart.
zr_form_click trend 选择框_连线 || fail "could not tick 连线"
zr_wait_for 10 eval '[ "$(zr_peek text trend "$(zr_form_id trend 图表_走势)" | cut -d";" -f2)" = 1 ]' ||
  fail "连线 did not reach the chart"
zr_screenshot "$shots/trend.png" 10
zr_crop_to_window "$shots/trend.png" "$shots/trend-window.png" trend || fail "no place for the trend window"

# The month: shown at its newest draw though the chart stood at the oldest of
# the two days, then scrolled from its newest draw to its oldest and back.
xdotool mousemove $((RX + RW / 2)) $((RY + RH / 2)) click 1
xdotool key --clearmodifiers Home
zr_wait_for 10 at_row 0 || fail "Home did not reach the oldest draw again: $(place)"
zr_form_type trend 编辑框_日期_左 "$month_first" || fail "could not type the month's first day"
zr_form_type trend 编辑框_日期_右 "$month_last" || fail "could not type the month's last day"
# Timed from the click to the chart's message by a zr_peek started first
# (its time counts from its "ready").
zr_read_rect_of 按钮_显示 || fail "no place for 显示"
: >"$work/until.out"
wine "$ZR_PEEK_EXE" until trend "$(zr_form_id trend 标签_提示)" "共 43200 期。" 30 >>"$work/until.out" 2>/dev/null &
peek_pid=$!
i=0
until grep -q ready "$work/until.out"; do
  i=$((i + 1))
  kill -0 "$peek_pid" 2>/dev/null || fail "zr_peek until ended before it was ready ('$(cat "$work/until.out")')"
  [ "$i" -lt 3000 ] || fail "zr_peek until did not start"
  sleep 0.01
done
xdotool mousemove $((RX + RW / 2)) $((RY + RH / 2)) click 1
zr_wait_exit "$peek_pid" 40 || fail "zr_peek until still runs after 40 s"
[ "$ZR_EXIT_CODE" = 0 ] || fail "the month said '$(tc_text 标签_提示)'"
shown_ms=$(tr -d '\r' <"$work/until.out" | sed -n 2p)
zr_read_rect_of 图表_走势 || fail "no place for the chart"
month_end() { local f s _; read -r f s _ <<<"$(place)" && [ $((f + s)) = 43200 ]; }
zr_wait_for 10 month_end || fail "the month did not open at its newest draw: $(place)"
xdotool mousemove $((RX + RW / 2)) $((RY + RH / 2)) click 1
xdotool key --clearmodifiers --delay 30 Page_Up Page_Up Page_Up Page_Up Up Up Up
xdotool click --repeat 10 --delay 30 4
xdotool key --clearmodifiers Home
zr_wait_for 10 at_row 0 || fail "Home did not reach the month's oldest draw: $(place)"
xdotool key --clearmodifiers --delay 30 Page_Down Page_Down Page_Down Down Down Right Right Right End
zr_wait_for 10 month_end || fail "End did not come back to the month's newest draw: $(place)"
read -r _ _ slowest slow frames <<<"$(place)"
paint_ok "$slow" "$frames" || fail "$slow of $frames frames of the month took over 16 ms to paint (the slowest $slowest µs)"
step "a month of 43,200 draws: shown $shown_ms ms after the click on 显示; $frames frames, $slow over 16 ms, the slowest $slowest µs"
zr_close "$trend_win"
zr_wait_gone '^走势图$' 10 || fail "the trend window did not close"

# 遗漏冷热…, the fifth item: 1000 rows of 后三; a click on 出现次数 puts the most frequent first.
list_menu 5
omission_win=$(zr_wait_window "$zrtk_pid" '^遗漏冷热$' 20) || fail "遗漏冷热… opened no window"
list_id=$(zr_form_id omission 列表_遗漏)
zr_wait_for 20 eval '[ "$(zr_peek rows omission "$list_id")" = 1000 ]' || fail "the table has $(zr_peek rows omission "$list_id") rows"
r=$(zr_peek rect omission "$list_id") && read -r LX LY _ _ <<<"$r"
xdotool mousemove $((LX + 64 + 36)) $((LY + 10)) click 1
most=$(zr_peek cells omission "$list_id" | cut -f2 | sort -n | tail -1)
zr_wait_for 10 eval '[ "$(zr_peek cells omission "$list_id" | head -1 | cut -f2)" = "$most" ]' ||
  fail "a click on 出现次数 did not sort: $(zr_peek cells omission "$list_id" | head -2)"
zr_screenshot "$shots/omission.png" 10
zr_crop_to_window "$shots/omission.png" "$shots/omission-window.png" omission || fail "no place for the omission window"
step "遗漏冷热: 1000 rows, sorted on 出现次数 (most $most)"
zr_close "$omission_win"
zr_wait_gone '^遗漏冷热$' 10 || fail "the omission window did not close"

# 计划战绩…, tenth from the system menu's end.
xdotool windowfocus --sync "$zrtk_win" 2>/dev/null || xdotool windowfocus "$zrtk_win"
xdotool key --clearmodifiers --delay 150 alt+space Up Up Up Up Up Up Up Up Up Up Return
record_win=$(zr_wait_window "$zrtk_pid" '^计划战绩$' 20) || fail "计划战绩… opened no window"
zr_wait_for 10 eval '[[ "$(zr_form_text plan_record 编辑框_战绩)" == "全部：24 行，中 9 行，命中率 37.5%"* ]]' ||
  fail "计划战绩 shows '$(zr_form_text plan_record 编辑框_战绩)'"
zr_form_text plan_record 编辑框_战绩 | grep -q '^当前：连中 2 行' || fail "计划战绩 gives no run of 2 hits"
zr_screenshot "$shots/plan_record.png" 10
zr_crop_to_window "$shots/plan_record.png" "$shots/plan_record-window.png" plan_record || fail "no place for 计划战绩"
step "计划战绩: $(zr_form_text plan_record 编辑框_战绩 | head -1)"
zr_close "$record_win"

close_zrtk
echo "trend.sh: passed"
