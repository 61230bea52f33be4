#!/usr/bin/env bash
# zr_search on files: the same seed prints the same sets twice; a window no
# set can meet is refused with exit code 3 and its reason; bad input ends
# with exit code 2.
# Usage: search_cli.sh ZR_SEARCH [RUNNER...]   (RUNNER: e.g. wine)
set -euo pipefail
tool=$1
shift
runner=${1:-}
run() { "$@" "$tool" "${args[@]}"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Windows programs take Windows paths (Wine maps Z: to the root).
path() { if [ "$runner" = wine ]; then echo "Z:$1"; else echo "$1"; fi; }
settingsFile() { # name, then the lines of 数据 (UTF-8)
  local name=$1
  shift
  { printf '[数据]\r\n'; printf '%s\r\n' "$@"; } | iconv -f UTF-8 -t GBK >"$work/$name"
  path "$work/$name"
}

# 200 draws whose digits follow a fixed sequence; periods 001 … 120, twice.
awk 'BEGIN { x = 7; for (i = 0; i < 200; i++) { x = (x * 1103515245 + 12345) % 2147483648;
  printf "%03d %05d\n", i % 120 + 1, int(x / 65536) % 100000 } }' >"$work/draws.txt"
draws=$(path "$work/draws.txt")
# At least 3 hits of the last 10 draws with 800 numbers, three sets, 容对 2-3.
settings=$(settingsFile settings.ini 取开奖期=10 取中奖期左=3 取中奖期右=10 注数左=800 注数右=800 大底个数=3 容对左=2 容对右=3)

args=(--draws "$draws" --settings "$settings" --seed 5 --threads 1 --sets)
run "$@" >"$work/a.txt" || fail "exit code $? on good input"
run "$@" >"$work/b.txt" || fail "exit code $? on good input (again)"
[ "$(wc -l <"$work/a.txt")" = 5 ] || { cat "$work/a.txt"; fail "expected three sets, the numbers and the counts"; }
diff <(head -4 "$work/a.txt") <(head -4 "$work/b.txt") >/dev/null || fail "the same seed found other sets"
tail -1 "$work/a.txt" | grep -Eq '^attempts=[0-9]+ sets=3 seconds=[0-9]+\.[0-9]{3}$' || { tail -1 "$work/a.txt"; fail "bad last line"; }
for line in 1 2 3; do
  set=$(sed -n "${line}p" "$work/a.txt")
  [ "${#set}" = 3199 ] || fail "set $line is not 800 numbers: ${#set} bytes"
  [ "$(tr ' ' '\n' <<<"$set" | sort -c && echo sorted)" = sorted ] || fail "set $line not ascending"
done
# 容对 2-3: the numbers in at least two of the three sets.
expected=$(head -3 "$work/a.txt" | tr ' ' '\n' | sort | uniq -c | awk '$1 >= 2 { print $2 }' | tr '\n' ' ' | sed 's/ $//')
[ "$(sed -n 4p "$work/a.txt")" = "$expected" ] || fail "the result numbers are not those in two sets or three"
args=(--draws "$draws" --settings "$settings" --seed 6 --threads 1)
run "$@" >"$work/c.txt" || fail "exit code $? with seed 6"
[ "$(wc -l <"$work/c.txt")" = 2 ] || fail "without --sets: the numbers and the counts only"
[ "$(head -1 "$work/c.txt")" != "$(sed -n 4p "$work/a.txt")" ] || fail "another seed found the same numbers"
# A joint search needs a count of last-two sets as well: refused without.
args=(--draws "$draws" --settings "$settings" --mode joint --seed 5 --threads 2)
status=0
run "$@" >/dev/null 2>"$work/j.err" || status=$?
[ "$status" = 3 ] || fail "exit code $status for a joint search without a count of last-two sets"
grep -q '后二的大底个数为空或为0' "$work/j.err" || { cat "$work/j.err"; fail "no reason for the joint refusal"; }
{ cat "$work/settings.ini"; printf '[数据1]\r\n取开奖期=10\r\n当前连挂左=2\r\n当前连挂右=2\r\n注数左=50\r\n注数右=50\r\n大底个数=2\r\n' | iconv -f UTF-8 -t GBK; } >"$work/joint.ini"
args=(--draws "$draws" --settings "$(path "$work/joint.ini")" --mode joint --seed 5 --threads 2)
run "$@" >"$work/j.txt" || fail "exit code $? in joint mode"
tail -1 "$work/j.txt" | grep -q 'sets=5 ' || { cat "$work/j.txt"; fail "joint mode: three last-three sets and two last-two sets"; }
# 位置 of the settings file: a joint search of 后三 and 前二 is refused
# before any attempt.
{ cat "$work/joint.ini"; printf '位置=前二\r\n' | iconv -f UTF-8 -t GBK; } >"$work/apart.ini"
args=(--draws "$draws" --settings "$(path "$work/apart.ini")" --mode joint --seed 5 --threads 2)
status=0
run "$@" >/dev/null 2>"$work/apart.err" || status=$?
[ "$status" = 3 ] || fail "exit code $status for a joint search of 后三 and 前二"
grep -q '后三不能与前二拼接' "$work/apart.err" || { cat "$work/apart.err"; fail "no reason for the 位置 refusal"; }

# The same draws as a draw history file: the same sets.
{
  printf '\xEF\xBB\xBF日期,期号,号码,来源\r\n'
  awk 'NR <= 120 { printf "2026-12-01,%s,%s,site\r\n", $1, $2 }' "$work/draws.txt"
  awk 'NR > 120 { printf "2026-12-02,%s,%s,site\r\n", $1, $2 }' "$work/draws.txt"
} >"$work/history.csv"
args=(--history "$(path "$work/history.csv")" --settings "$settings" --seed 5 --threads 1 --sets)
run "$@" >"$work/h.txt" || fail "exit code $? with --history"
diff <(head -4 "$work/a.txt") <(head -4 "$work/h.txt") >/dev/null || fail "the history gave other sets than the draws file"

# Refused: the newest draw's digits again two draws before, with the
# default limits (two misses last, none longer): exit code 3 and why.
{ cat "$work/draws.txt"; echo "081 00123"; echo "082 00456"; echo "083 11123"; } >"$work/repeat.txt"
defaults=$(settingsFile defaults.ini 取开奖期=10 当前连挂左=2 当前连挂右=2 范围最大连挂左=2 范围最大连挂右=2 注数左=800 注数右=800 大底个数=3)
args=(--draws "$(path "$work/repeat.txt")" --settings "$defaults" --seed 5)
status=0
run "$@" >"$work/r.txt" 2>"$work/r.err" || status=$?
[ "$status" = 3 ] || fail "exit code $status for a window no set can meet"
grep -q '最近第1期和第3期开的都是123' "$work/r.err" || { cat "$work/r.err"; fail "the reason names the two draws"; }
[ ! -s "$work/r.txt" ] || fail "a refused search printed a result"
args=(--draws "$draws" --settings "$(settingsFile nok.ini 取开奖期=10 取中奖期左=3 取中奖期右=10 注数左=800 注数右=800)" --seed 5)
status=0
run "$@" >/dev/null 2>"$work/k.err" || status=$?
[ "$status" = 3 ] || fail "exit code $status without 大底个数"
grep -q '后三的大底个数为空或为0' "$work/k.err" || { cat "$work/k.err"; fail "no reason for an empty 大底个数"; }

# Bad input: exit code 2.
expect_bad() {
  args=("$@")
  status=0
  run $runner >/dev/null 2>&1 || status=$?
  [ "$status" = 2 ] || fail "exit code $status for: $*"
}
expect_bad --draws "$draws"
expect_bad --draws "$draws" --settings "$settings" --mode four
expect_bad --draws "$draws" --settings "$settings" --seed x
expect_bad --draws "$draws" --settings "$settings" --threads 0
expect_bad --draws "$(path "$work/none.txt")" --settings "$settings"
echo "search_cli: ok"
