#!/usr/bin/env bash
# zr_draws import and export over a draw history file: a file's draws join
# the history once, a line that cannot be read refuses the whole file with
# exit code 2 and writes nothing, a file without days needs --day (or a day
# in its name), and export prints a range in the history's own form.
# Usage: draws_history_cli.sh ZR_DRAWS [RUNNER]   (RUNNER: e.g. wine)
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
# expect CODE ARGS...: runs the tool, fails unless it ends with CODE.
expect() {
  local code=$1 got=0
  shift
  run "$@" >out 2>err || got=$?
  [ "$got" = "$code" ] || fail "$* ended with $got, not $code: $(cat err)"
}

printf '038 02827\r\n039 12345\r\n' >20261213.txt
expect 0 import 20261213.txt --history h.csv
grep -q '新增 2 期' out || fail "first import said: $(cat out)"
expect 0 import 20261213.txt --history h.csv
grep -q '已有 2 期' out || fail "second import said: $(cat out)"

before=$(md5sum h.csv)
printf '2026-12-12,001,11111\n2026-12-12,002,x\n' >bad.csv
expect 2 import bad.csv --history h.csv
grep -q '第2行' err || fail "refusal did not name line 2: $(cat err)"
printf '001 11111\n' >nodate.txt
expect 2 import nodate.txt --history h.csv
[ "$(md5sum h.csv)" = "$before" ] || fail "a refused import changed the history"
expect 0 import nodate.txt --history h.csv --day 2026-12-12
# The history's own lines, another site's number for 038: not taken.
printf '\xEF\xBB\xBF日期,期号,号码,来源\r\n2026-12-13,038,99999,别站\r\n2026-12-13,040,54321,别站\r\n' >other.csv
expect 0 import other.csv --history h.csv
grep -q '不一致 1 期' out || fail "disagreement not counted: $(cat out)"

expect 0 export --history h.csv --from 2026-12-12 --to 2026-12-13
printf '\xEF\xBB\xBF日期,期号,号码,来源\r\n2026-12-12,001,11111,导入\r\n2026-12-13,038,02827,导入\r\n2026-12-13,039,12345,导入\r\n2026-12-13,040,54321,导入\r\n' >expected
cmp -s out expected || fail "export gave: $(od -c out | head)"
expect 0 export --history h.csv --from 2026-12-13 --to 2026-12-13
[ "$(grep -c '2026-12-13' out)" = 3 ] || fail "one day's export gave: $(cat out)"
expect 2 export --history h.csv --from 2026-12-14 --to 2026-12-13
expect 2 export --history missing.csv --from 2026-12-12 --to 2026-12-13
echo "zr_draws import/export: all cases passed"
