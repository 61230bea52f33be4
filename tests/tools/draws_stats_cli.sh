#!/usr/bin/env bash
# zr_draws stats over a draw history file: one line a value of the position,
# ascending, "value count current max", against counts worked out by hand;
# a bad position, day or file ends with exit code 2.
# Usage: draws_stats_cli.sh ZR_DRAWS [RUNNER]   (RUNNER: e.g. wine)
set -euo pipefail
tool=$1
runner=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
run() { $runner "$tool" "$@"; }
expect() {
  local code=$1 got=0
  shift
  run "$@" >out 2>err || got=$?
  [ "$got" = "$code" ] || fail "$* ended with $got, not $code: $(cat err)"
}

printf '\xEF\xBB\xBF日期,期号,号码,来源\r\n2026-12-12,001,11111,导入\r\n2026-12-13,038,02827,导入\r\n2026-12-13,039,12345,导入\r\n2026-12-13,040,54321,导入\r\n2026-12-14,001,99999,导入\r\n' >h.csv

# 个 over the 12th and 13th: 1, 7, 5, 1.
expect 0 stats --history h.csv --from 2026-12-12 --to 2026-12-13 --position 个
printf '0 0 4 4\n1 2 0 2\n2 0 4 4\n3 0 4 4\n4 0 4 4\n5 1 1 2\n6 0 4 4\n7 1 2 2\n8 0 4 4\n9 0 4 4\n' >expected
cmp -s out expected || fail "个 gave: $(cat out)"

# 后二: every value from 00 to 99 in order; 21 came in the newest draw.
expect 0 stats --history h.csv --from 2026-12-12 --to 2026-12-13 --position 后二
[ "$(wc -l <out)" = 100 ] || fail "后二 gave $(wc -l <out) lines"
[ "$(head -1 out)" = "00 0 4 4" ] || fail "后二 first line: $(head -1 out)"
grep -qx '21 1 0 3' out || fail "后二 21: $(grep '^21' out)"
grep -qx '11 1 3 3' out || fail "后二 11: $(grep '^11' out)"

# A range of one draw, three digits.
expect 0 stats --history h.csv --from 2026-12-14 --to 2026-12-14 --position 前三
[ "$(wc -l <out)" = 1000 ] || fail "前三 gave $(wc -l <out) lines"
grep -qx '999 1 0 0' out || fail "前三 999: $(grep '^999' out)"
grep -qx '000 0 1 1' out || fail "前三 000: $(grep '^000' out)"
# A range without draws: nothing came, no wait.
expect 0 stats --history h.csv --from 2026-12-20 --to 2026-12-21 --position 中三
grep -qx '123 0 0 0' out || fail "an empty range: $(grep '^123' out)"

expect 2 stats --history h.csv --from 2026-12-12 --to 2026-12-13 --position 后四
expect 2 stats --history h.csv --from 2026-12-12 --to 2026-12-13
expect 2 stats --history h.csv --from 2026-12-14 --to 2026-12-13 --position 个
expect 2 stats --history h.csv --from 2026-13-01 --to 2026-12-13 --position 个
expect 2 stats --history missing.csv --from 2026-12-12 --to 2026-12-13 --position 个
echo "zr_draws stats: all cases passed"
