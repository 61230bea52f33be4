#!/usr/bin/env bash
# zr_draws for lotteries of their own ([彩种:名称]) against the demo portal:
# a day of 1,440 draws with four-digit periods fills a history, a past day
# held whole is not asked again, the 59-a-day lottery reads its periods;
# import reads four-digit periods and refuses a file that mixes three and
# four digits, and a spreadsheet's file without zeros; export prints the
# periods as the history keeps them; bad lotteries end with exit code 2.
# Usage: draws_lottery_cli.sh ZR_DRAWS [RUNNER]   (RUNNER: e.g. wine)
set -euo pipefail
tool=$1
runner=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$repo/tests/wine/wine_lib.bash"
work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
portal=$(zr_portal_path "$repo") || fail "no demo portal"
path() { if [ "$runner" = wine ]; then echo "Z:$1"; else echo "$1"; fi; }
run() { $runner "$tool" "$@"; }

mkdir -p "$work/p"
zr_start_portal "$portal" "$work/p" --days 5 --full --log "$work/p/log" ||
  fail "the demo portal did not start: $(cat "$work/p/portal.err")"
pids+=("$ZR_PORTAL_PID")
port=${ZR_PORTAL_ADDRESS##*:}

template='源1行模板=<tr class="draw"><td class="qh">{期号}</td><td class="hm">{号码}</td></tr>'
{
  printf '[网络]\r\n代理=直连\r\n'
  printf '[彩种:分分彩]\r\n每天期数=1440\r\n源1名称=演示站\r\n源1地址=http://127.0.0.1:%s/lottery/1440/{日期8}.html\r\n源1编码=UTF-8\r\n%s\r\n' "$port" "$template"
  printf '[彩种:五九]\r\n每天期数=59\r\n源1名称=演示站\r\n源1地址=http://127.0.0.1:%s/lottery/59/{日期8}.html\r\n源1编码=UTF-8\r\n%s\r\n' "$port" "$template"
  printf '[彩种:零]\r\n每天期数=0\r\n'
} | iconv -f UTF-8 -t GBK >"$work/settings.ini"

day=$(date -d '-2 day' +%F)
# A day of 1,440 draws, four-digit periods, into a history.
run fetch --settings "$(path "$work/settings.ini")" --lottery 分分彩 --from "$day" --to "$day" \
  --history "$(path "$work/h1440.csv")" >"$work/out" || fail "fetch of 分分彩 failed"
[ "$(wc -l <"$work/out")" -eq 1440 ] || fail "fetch of 分分彩 gave $(wc -l <"$work/out") lines"
head -1 "$work/out" | grep -q "^$day 0001 [0-9]\{5\} 演示站$" || fail "first line: $(head -1 "$work/out")"
tail -1 "$work/out" | grep -q "^$day 1440 " || fail "last line: $(tail -1 "$work/out")"
grep -c "^$day,1440," "$work/h1440.csv" >/dev/null || fail "the history lacks period 1440"
asked=$(wc -l <"$work/p/log")
# Again: the day is held whole and not asked, but printed from the history.
run fetch --settings "$(path "$work/settings.ini")" --lottery 分分彩 --from "$day" --to "$day" \
  --history "$(path "$work/h1440.csv")" >"$work/again" || fail "second fetch failed"
[ "$(wc -l <"$work/p/log")" -eq "$asked" ] || fail "a day held whole was asked again"
cmp -s "$work/out" "$work/again" || fail "the day from the history differs from the fetched one"
[ "$(grep -c "^$day," "$work/h1440.csv")" -eq 1440 ] || fail "the history holds the day twice"

# The 59-a-day lottery.
run fetch --settings "$(path "$work/settings.ini")" --lottery 五九 --from "$day" --to "$day" >"$work/out59" ||
  fail "fetch of 五九 failed"
[ "$(wc -l <"$work/out59")" -eq 59 ] || fail "五九 gave $(wc -l <"$work/out59") lines"
tail -1 "$work/out59" | grep -q "^$day 059 " || fail "五九's last line: $(tail -1 "$work/out59")"

# Bad lotteries: exit code 2 and the reason.
set +e
run fetch --settings "$(path "$work/settings.ini")" --lottery 零 --from "$day" --to "$day" >/dev/null 2>"$work/err"
code=$?
run fetch --settings "$(path "$work/settings.ini")" --lottery 没有 --from "$day" --to "$day" >/dev/null 2>"$work/err2"
code2=$?
set -e
[ $code -eq 2 ] && grep -q '每天期数“0”不对' "$work/err" || fail "每天期数=0: exit $code, $(cat "$work/err")"
[ $code2 -eq 2 ] && grep -q '没有' "$work/err2" || fail "unknown lottery: exit $code2, $(cat "$work/err2")"

# Import: four-digit periods; a mixed file is refused with its line, nothing written.
cp "$work/settings.ini" "$work/保存配置ZRTK.ini"
printf '0001 12345\r\n20261212-0002 23456\r\n' >"$work/four.txt"
run import "$(path "$work/four.txt")" --history "$(path "$work/h.csv")" --lottery 分分彩 --day 2026-12-12 >/dev/null ||
  fail "import of four-digit periods failed"
grep -q '^2026-12-12,0002,23456,' "$work/h.csv" || fail "the import did not keep 0002"
before=$(md5sum <"$work/h.csv")
printf '0003 12345\r\n004 23456\r\n' >"$work/mixed.txt"
set +e
run import "$(path "$work/mixed.txt")" --history "$(path "$work/h.csv")" --lottery 分分彩 --day 2026-12-12 \
  >/dev/null 2>"$work/err"
code=$?
set -e
[ $code -eq 2 ] && grep -q '第2行' "$work/err" || fail "mixed periods: exit $code, $(cat "$work/err")"
[ "$(md5sum <"$work/h.csv")" = "$before" ] || fail "a refused import wrote the history"
# A spreadsheet's file of the built-in lottery: the zeros are gone.
printf '日期,期号,号码\r\n2026-12-01,1,11\r\n' >"$work/sheet.csv"
run import "$(path "$work/sheet.csv")" --history "$(path "$work/h120.csv")" >/dev/null || fail "the spreadsheet's file"
grep -q '^2026-12-01,001,00011,' "$work/h120.csv" || fail "the spreadsheet's draw: $(cat "$work/h120.csv")"

# Export prints the periods as the history keeps them.
run export --history "$(path "$work/h.csv")" --from 2026-12-12 --to 2026-12-12 >"$work/export"
grep -q '^2026-12-12,0001,12345,' "$work/export" || fail "export: $(cat "$work/export")"
echo "draws_lottery_cli: ok"
