#!/usr/bin/env bash
# zr_backtest on files: the same seed prints the same record twice, another
# seed another one; bad input ends with exit code 2 and a message.
# Usage: backtest_cli.sh ZR_BACKTEST [RUNNER...]   (RUNNER: e.g. wine)
set -euo pipefail
tool=$1
shift
run() { "$@" "$tool" "${args[@]}"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# 200 draws whose digits follow a fixed sequence; periods 001 … 120, twice.
awk 'BEGIN { x = 7; for (i = 0; i < 200; i++) { x = (x * 1103515245 + 12345) % 2147483648;
  printf "%03d %05d\n", i % 120 + 1, int(x / 65536) % 100000 } }' >"$work/draws.txt"
# The program's own settings file, GBK: at least 3 hits of the last 10 draws
# with 800 numbers, three sets, 容对 2-3.
printf '[数据]\r\n取开奖期=10\r\n取中奖期左=3\r\n取中奖期右=10\r\n注数左=800\r\n注数右=800\r\n大底个数=3\r\n容对左=2\r\n容对右=3\r\n外号=Tester\r\n分隔符=|\r\n' |
  iconv -f UTF-8 -t GBK >"$work/settings.ini"
# Windows programs take Windows paths (Wine maps Z: to the root).
path() { if [ $# -gt 0 ] && [ "${runner:-}" = wine ]; then echo "Z:$1"; else echo "$1"; fi; }
runner=${1:-}
draws=$(path "$work/draws.txt" x)
settings=$(path "$work/settings.ini" x)

args=(--draws "$draws" --settings "$settings" --periods 12 --repeats 2 --seed 5)
run "$@" >"$work/a.txt" || fail "exit code $? on good input"
run "$@" >"$work/b.txt" || fail "exit code $? on good input (again)"
cmp -s "$work/a.txt" "$work/b.txt" || fail "the same seed printed two records"
[ "$(grep -c '期:Tester|' "$work/a.txt")" = 24 ] || { cat "$work/a.txt"; fail "expected 24 plan lines"; }
grep -q '^回测期数：12期  每期搜索：2次$' "$work/a.txt" || { cat "$work/a.txt"; fail "no summary"; }
grep -q '随机选同样注数：' "$work/a.txt" || fail "no random-set rate"
args=(--draws "$draws" --settings "$settings" --periods 12 --repeats 2 --seed 6)
run "$@" >"$work/c.txt" || fail "exit code $? with seed 6"
cmp -s "$work/a.txt" "$work/c.txt" && fail "another seed printed the same record"
# A joint search needs a count of last-two sets as well.
{ cat "$work/settings.ini"; printf '[数据1]\r\n取开奖期=10\r\n当前连挂左=2\r\n当前连挂右=2\r\n注数左=50\r\n注数右=50\r\n大底个数=3\r\n' | iconv -f UTF-8 -t GBK; } >"$work/joint.ini"
args=(--draws "$draws" --settings "$(path "$work/joint.ini" x)" --mode joint --periods 3)
run "$@" | grep -q '后二,后三拼接版' || fail "no joint plan lines"

# 位置 of the settings file: a 前三 backtest judges each period's first three
# digits; a 位置 no mode has is named on standard error and read as 后三; a
# joint search of 中三 is refused.
{ cat "$work/settings.ini"; printf '位置=前三\r\n' | iconv -f UTF-8 -t GBK; } >"$work/front.ini"
args=(--draws "$draws" --settings "$(path "$work/front.ini" x)" --periods 4)
run "$@" >"$work/front.txt" || fail "exit code $? with 位置=前三"
for period_number in $(tail -n 4 "$work/draws.txt" | tr ' ' ':'); do
  grep -q "^${period_number%%:*}期:Tester|.*|开${period_number:4:3} [中挂]" "$work/front.txt" ||
    { cat "$work/front.txt"; fail "the 前三 line of ${period_number%%:*} does not judge ${period_number:4:3}"; }
done
{ cat "$work/settings.ini"; printf '位置=前四\r\n' | iconv -f UTF-8 -t GBK; } >"$work/wrong.ini"
args=(--draws "$draws" --settings "$(path "$work/wrong.ini" x)" --periods 4)
run "$@" >"$work/wrong.txt" 2>"$work/wrong.err" || fail "exit code $? with 位置=前四"
grep -q '位置“前四”不可用' "$work/wrong.err" || { cat "$work/wrong.err"; fail "位置=前四 was not named"; }
for period_number in $(tail -n 4 "$work/draws.txt" | tr ' ' ':'); do
  grep -q "^${period_number%%:*}期:Tester|.*|开${period_number:6:3} [中挂]" "$work/wrong.txt" || fail "位置=前四 did not read as 后三"
done
{ cat "$work/settings.ini"; printf '位置=中三\r\n[数据1]\r\n取开奖期=10\r\n当前连挂左=2\r\n当前连挂右=2\r\n注数左=50\r\n注数右=50\r\n大底个数=3\r\n' | iconv -f UTF-8 -t GBK; } >"$work/middle.ini"
args=(--draws "$draws" --settings "$(path "$work/middle.ini" x)" --mode joint --periods 3)
if run "$@" >/dev/null 2>"$work/middle.err"; then fail "a joint backtest of 中三 and 后二 ran"; fi
grep -q '中三不能与后二拼接' "$work/middle.err" || { cat "$work/middle.err"; fail "the joint refusal was not said"; }

# The same draws as a draw history file (two days, the second first in the
# file): the same record as from the draws file.
{
  printf '\xEF\xBB\xBF日期,期号,号码,来源\r\n'
  awk 'NR > 120 { printf "2026-12-02,%s,%s,site\r\n", $1, $2 }' "$work/draws.txt"
  awk 'NR <= 120 { printf "2026-12-01,%s,%s,site\r\n", $1, $2 }' "$work/draws.txt"
} >"$work/history.csv"
history=$(path "$work/history.csv" x)
args=(--history "$history" --settings "$settings" --periods 12 --repeats 2 --seed 5)
run "$@" >"$work/h.txt" || fail "exit code $? with --history"
cmp -s "$work/a.txt" "$work/h.txt" || fail "the history printed another record than the draws file"

# Bad input: exit code 2 and a message naming the fault.
printf '001 12345\n002 1234x\n' >"$work/bad.txt"
bad=$(path "$work/bad.txt" x)
expect_refused() {
  local want=$1
  shift
  args=("$@")
  set +e
  run $runner >"$work/out.txt" 2>"$work/err.txt"
  local code=$?
  # Under Wine a start that never reached the program ends with 1 and says
  # nothing (seen once in a whole suite): tried once more.
  if [ "$code" = 1 ] && [ ! -s "$work/err.txt" ] && [ -n "$runner" ]; then
    echo "zr_backtest: the start ended with 1 and no message; once more" >&2
    run $runner >"$work/out.txt" 2>"$work/err.txt"
    code=$?
  fi
  set -e
  [ "$code" = 2 ] || fail "exit code $code, not 2, for: $* ($(cat "$work/err.txt"))"
  grep -q -- "$want" "$work/err.txt" || fail "no '$want' in: $(cat "$work/err.txt")"
}
expect_refused "line 2" --draws "$bad" --settings "$settings"
expect_refused "cannot read the draws file" --draws "$draws.missing" --settings "$settings"
expect_refused "cannot read the settings file" --draws "$draws" --settings "$settings.missing"
expect_refused "回测期数请填1到190之间的整数" --draws "$draws" --settings "$settings" --periods 191
expect_refused "回测期数请填1到190之间的整数" --draws "$draws" --settings "$settings" --periods x
expect_refused "每期搜索次数请填1到100之间的整数" --draws "$draws" --settings "$settings" --repeats 0
expect_refused "随机种子请填" --draws "$draws" --settings "$settings" --seed 4294967296
expect_refused "--mode is three, two or joint" --draws "$draws" --settings "$settings" --mode four
expect_refused "unknown option" --draws "$draws" --settings "$settings" --frobnicate 1

# A day of 1,440 draws of four-digit periods from a history: the periods as
# the history writes them, with --lottery or from the history alone.
{ printf '\xEF\xBB\xBF日期,期号,号码,来源\r\n'
  awk 'BEGIN { x = 3; for (i = 1; i <= 1440; i++) { x = (x * 1103515245 + 12345) % 2147483648;
    printf "2026-12-12,%04d,%05d,site\r\n", i, int(x / 65536) % 100000 } }'; } >"$work/h1440.csv"
{ cat "$work/settings.ini"; printf '[彩种:分分彩]\r\n每天期数=1440\r\n[彩种:零]\r\n每天期数=0\r\n' | iconv -f UTF-8 -t GBK; } \
  >"$work/lottery.ini"
history=$(path "$work/h1440.csv" x)
lottery_settings=$(path "$work/lottery.ini" x)
for extra in "" "--lottery 分分彩"; do
  # shellcheck disable=SC2206
  args=(--history "$history" --settings "$lottery_settings" --periods 3 $extra)
  run "$@" >"$work/l.txt" || fail "exit code $? over a day of 1440 draws ($extra)"
  grep -q '^1440期:Tester|' "$work/l.txt" || { cat "$work/l.txt"; fail "no plan line for period 1440 ($extra)"; }
  grep -q '^1438期:Tester|' "$work/l.txt" || fail "no plan line for period 1438 ($extra)"
done
settings=$lottery_settings
expect_refused "每天期数“0”不对" --history "$history" --settings "$lottery_settings" --lottery 零
expect_refused "declares no lottery" --history "$history" --settings "$lottery_settings" --lottery 没有
echo "zr_backtest: all checks passed"
