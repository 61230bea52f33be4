#!/usr/bin/env bash
# zr_draws against two demo portals, the first as the built-in source and
# the second as a numbered source read with a row template: every day from
# the first while it answers, a day it fails from the second, everything
# from the second once it is gone, a day neither gives named with exit code
# 1; bad input ends with exit code 2 and a message naming it.
# Usage: draws_cli.sh ZR_DRAWS [RUNNER]   (RUNNER: e.g. wine)
# The portal is $ZR_PORTAL, or the host build's (built when missing).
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

portal=$(zr_portal_path "$repo") || fail "no demo portal (ZR_PORTAL, or build/host could not be built)"
# Windows programs take Windows paths (Wine maps Z: to the root).
path() { if [ "$runner" = wine ]; then echo "Z:$1"; else echo "$1"; fi; }

# start NAME: a portal with five whole days back and today whole, under the
# control file $work/NAME/control; sets ZR_PORTAL_PID and its port in port.
start() {
  mkdir -p "$work/$1"
  zr_start_portal "$portal" "$work/$1" --days 5 --full --control "$work/$1/control" ||
    fail "the demo portal $1 did not start: $(cat "$work/$1/portal.err")"
  pids+=("$ZR_PORTAL_PID")
  port=${ZR_PORTAL_ADDRESS##*:}
}
start one
pid_one=$ZR_PORTAL_PID port_one=$port
start two
port_two=$port

# settings FILE LINE...: a settings file (GBK, CRLF) of section 网络 with the lines.
settings() {
  local file=$1
  shift
  { printf '[网络]\r\n'; printf '%s\r\n' "$@"; } | iconv -f UTF-8 -t GBK >"$file"
}
builtin_key="开奖网站=127.0.0.1:$port_one"
name_key="源1名称=备用站"
address_key="源1地址=http://127.0.0.1:$port_two/kaijiang/kaijiang?lotId=255401&spanType=2&span={日期}_{日期}"
template_key="源1行模板=<tr><td class='gray'>{期号}</td><td class='red big'>{号码}</td><td"
# A proxy in the environment must not carry the requests to 127.0.0.1.
direct_key="代理=直连"
settings "$work/good.ini" "$builtin_key" "$name_key" "$address_key" "$template_key" "$direct_key"

first=$(date -d '-2 day' +%F)
middle=$(date -d '-1 day' +%F)
today=$(date +%F)

# draws ARG...: runs the tool; its output in out.txt and err.txt, its exit
# code in $code.
draws() {
  set +e
  $runner "$tool" "$@" </dev/null >"$work/out.txt" 2>"$work/err.txt"
  code=$?
  # Under Wine a start that never reached the program ends with 1, or with
  # Wine's own loader killed by a segmentation fault (139), and says
  # nothing: tried once more.
  if { [ "$code" = 1 ] || [ "$code" = 139 ]; } && [ ! -s "$work/err.txt" ] && [ -n "$runner" ]; then
    echo "zr_draws: the start ended with $code and no message; once more" >&2
    $runner "$tool" "$@" </dev/null >"$work/out.txt" 2>"$work/err.txt"
    code=$?
  fi
  set -e
}
fetch() { draws fetch --settings "$(path "$work/good.ini")" --from "$first" --to "$today"; }
show() { echo "--- exit code $code; standard error:" >&2; cat "$work/err.txt" >&2; }

# expect_sources WANT: each line of out.txt is a draw (day, three-digit
# period, five-digit number, source), the lines in draw order, the three days
# 120 draws each and the same draws as both.txt, and the day's source
# as WANT says: "DAY=NAME ..." for days, "*=NAME" for the rest.
expect_sources() {
  local want=$1 bad
  bad=$(grep -Ev '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{3} [0-9]{5} [^ ]+$' "$work/out.txt" | head -n 3 || true)
  [ -z "$bad" ] || fail "lines that are not draws: $bad"
  LC_ALL=C sort -s -k1,1 -k2,2n "$work/out.txt" | cmp -s - "$work/out.txt" || fail "the lines are not in draw order"
  [ "$(cut -d' ' -f1 "$work/out.txt" | uniq -c | awk '{print $2 "=" $1}' | paste -sd' ')" = \
    "$first=120 $middle=120 $today=120" ] || fail "not 120 draws on each of the three days"
  if [ -f "$work/both.txt" ]; then
    cut -d' ' -f1-3 "$work/out.txt" | cmp -s - <(cut -d' ' -f1-3 "$work/both.txt") ||
      fail "other draws than the first source gave"
  fi
  local got
  got=$(awk -v want="$want" 'BEGIN { n = split(want, w, " "); for (i = 1; i <= n; i++) { split(w[i], kv, "="); s[kv[1]] = kv[2] } }
    { name = ($1 in s) ? s[$1] : s["*"]; if ($4 != name) { print $1 " " $2 " from " $4 ", not " name; exit } }' "$work/out.txt")
  [ -z "$got" ] || fail "$got"
}

# Both portals up: every day from the built-in source.
fetch
[ "$code" = 0 ] || { show; fail "exit code $code with both portals up"; }
expect_sources "*=内置"
cp "$work/out.txt" "$work/both.txt"

# The first portal fails the middle day: that day from the second source.
zr_portal_control "$work/one/control" "fail-day $middle 503"
fetch
[ "$code" = 0 ] || { show; fail "exit code $code with the first portal failing $middle"; }
expect_sources "$middle=备用站 *=内置"

# Both fail it: the day named on standard error, exit code 1, the others printed.
zr_portal_control "$work/two/control" "fail-day $middle cut"
fetch
[ "$code" = 1 ] || { show; fail "exit code $code, not 1, with no source giving $middle"; }
grep -qx "zr_draws: $middle: no source gave this day" "$work/err.txt" || { show; fail "$middle not named"; }
[ "$(wc -l <"$work/err.txt")" = 1 ] || { show; fail "more than the one day on standard error"; }
grep -v "^$middle " "$work/both.txt" | cmp -s - "$work/out.txt" || fail "the other days' draws changed"
zr_portal_control "$work/two/control"

# The first portal gone: every day from the second source.
zr_portal_control "$work/one/control"
ZR_PORTAL_PID=$pid_one
zr_stop_portal 15 || fail "the first portal did not end"
fetch
[ "$code" = 0 ] || { show; fail "exit code $code with the first portal gone"; }
expect_sources "*=备用站"

# The other layouts of the demo portal, each the one source of its settings:
# a UTF-8 page, newest first, periods with the day and digits in tags; and a
# JSON answer. Both give the same draws as the built-in source did.
for layout in utf8 json; do
  mkdir -p "$work/$layout"
  zr_start_portal "$portal" "$work/$layout" --days 5 --full --layout "$layout" ||
    fail "the $layout portal did not start: $(cat "$work/$layout/portal.err")"
  pids+=("$ZR_PORTAL_PID")
  at=${ZR_PORTAL_ADDRESS##*:}
  if [ "$layout" = utf8 ]; then
    settings "$work/$layout.ini" "源1名称=网页站" "源1地址=http://127.0.0.1:$at/cqssc/{日期8}.html" "源1编码=自动" \
      '源1行模板=<tr class="draw"> <td class="qh">{期号}</td> <td class="hm">{号码}</td> </tr>' "$direct_key"
  else
    settings "$work/$layout.ini" "源1名称=接口站" "源1地址=http://127.0.0.1:$at/api/draws?date={日期}" "源1编码=UTF-8" \
      '源1行模板={"issue":"{期号}","code":"{号码}"}' "$direct_key"
  fi
  draws fetch --settings "$(path "$work/$layout.ini")" --from "$first" --to "$today"
  [ "$code" = 0 ] || { show; fail "exit code $code from the $layout portal"; }
  expect_sources "*=$([ "$layout" = utf8 ] && echo 网页站 || echo 接口站)"
done

# -h prints the usage.
draws -h
if [ "$code" != 0 ] || ! grep -q '^usage: zr_draws fetch' "$work/out.txt"; then
  fail "no usage from -h (exit code $code)"
fi

# Bad input: exit code 2 and a message naming the fault.
expect_refused() {
  local want=$1
  shift
  draws "$@"
  [ "$code" = 2 ] || { show; fail "exit code $code, not 2, for: $*"; }
  grep -qF -- "$want" "$work/err.txt" || fail "no '$want' in: $(cat "$work/err.txt")"
}
bad_source() {  # bad_source FILE LINE...: the good settings with the lines in place of the source's
  settings "$work/$1" "$builtin_key" "$name_key" "${@:2}" "$direct_key"
}
bad_source no-day.ini "源1地址=http://127.0.0.1:$port_two/kaijiang/kaijiang?span=today" "$template_key"
bad_source no-number.ini "$address_key" "源1行模板=<tr><td class='gray'>{期号}</td><td class='red big'>"
bad_source big5.ini "$address_key" "$template_key" "源1编码=Big5"
settings "$work/proxy.ini" "$builtin_key" "代理=somewhere"
good=$(path "$work/good.ini")
range=(--from "$first" --to "$today")
# shellcheck disable=SC1111  # the messages' own quotation marks
while IFS='|' read -r want file args; do
  # shellcheck disable=SC2086  # the arguments split at blanks
  expect_refused "$want" fetch --settings "$(path "$work/$file")" $args
done <<EOF
备用站 cannot be used: 开奖源“备用站”：网址中要有{日期}|no-day.ini|${range[*]}
备用站 cannot be used: 开奖源“备用站”：行模板中{期号}和{号码}要各有一个|no-number.ini|${range[*]}
不认识的编码“Big5”|big5.ini|${range[*]}
代理=somewhere: 代理要写成 主机:端口|proxy.ini|${range[*]}
cannot read the settings file|missing.ini|${range[*]}
--from 2026-02-30 is not a date|good.ini|--from 2026-02-30 --to $today
--to someday is not a date|good.ini|--from $first --to someday
--to $first lies before --from $today|good.ini|--from $today --to $first
the range holds 367 days; at most 366|good.ini|--from 2025-01-01 --to 2026-01-02
--from and --to are needed|good.ini|--from $first
unknown option --frobnicate|good.ini|${range[*]} --frobnicate 1
missing value after --to|good.ini|--from $first --to
EOF
expect_refused "--settings is needed" fetch "${range[@]}"
expect_refused "unknown command fecth" fecth --settings "$good" "${range[@]}"
expect_refused "no command"
echo "zr_draws: all checks passed"
