# The frame of the scenarios that drive the real zrtk.exe with xdotool and
# read its controls with zr_peek.exe (day.sh, typing.sh, monitor_check.sh,
# monitor_restart.sh). Sourced by a script run as SCRIPT ZRTK_EXE BUILD_DIR
# (through tools/wine-env): the paths, fail and step, zr_peek.exe for the
# helpers of wine_lib.bash, drive D:'s settings, plan file and draw history
# kept and put back at exit (the program, the demo portal and the window
# watcher ended then too), the demo portal with its control file and log,
# the program started and closed, and the checks that several scenarios
# share.

exe=$1
build=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
shots=$repo/build/screenshots
drive_d=$repo/build/drive_d
scenario=$(basename "$0")
. "$here/wine_lib.bash"
mkdir -p "$shots" "$drive_d"

work=$(mktemp -d)
zrtk_pid=""
zrtk_win=""
ZR_WATCH_PID=""
settings=$drive_d/保存配置ZRTK.ini
plan_file=$drive_d/计划区.txt
# The draw history the program keeps beside the plan file.
history_file=$drive_d/开奖历史.csv
# The demo portal's directives (zr_portal_control "$control" ..., for a portal
# started with --control "$control") and its line for each results page it
# answered (start_portal always passes --log "$log").
control=$work/portal.control
log=$work/portal.log

# fail MESSAGE: ends the scenario with the message, a screenshot in
# build/screenshots/SCENARIO-failed.png, the notice the program showed last,
# the portal's last answers and errors, and the program's last output.
fail() {
  echo "FAIL $scenario: $*" >&2
  import -window root "$shots/${scenario%.sh}-failed.png" 2>/dev/null || true
  if [ -n "$zrtk_pid" ]; then
    echo "--- notice: $(zr_text 状态条 2>/dev/null || true)" >&2
  fi
  echo "--- portal, last answers; the program's last output:" >&2
  tail -n 6 "$log" "$work/portal.err" "$work/zrtk.out" >&2 2>/dev/null || true
  exit 1
}

step() { echo "$scenario: $*"; }

# A command that fails where no check expected it (set -e would end the
# scenario without a word) ends it through fail, naming the line.
set -o errtrace
trap 'fail "line $LINENO of $(basename "${BASH_SOURCE[0]}") failed: $BASH_COMMAND"' ERR

# --- the demo portal and zr_peek ---------------------------------------------

portal=$(zr_portal_path "$repo") || fail "no demo portal (ZR_PORTAL, or build/host could not be built)"
zr_use_forms "$repo" "$build" || fail "zr_peek.exe could not be built"

# --- files on drive D:, put back afterwards -------------------------------------

zr_keep_files "$work" "$settings" "$plan_file" "$history_file"
# Every scenario starts without a draw history: the draws an earlier one kept
# of today would be shown beside the portal's.
rm -f "$history_file"
cleanup() {
  [ -n "$ZR_WATCH_PID" ] && kill "$ZR_WATCH_PID" 2>/dev/null || true
  [ -n "$zrtk_pid" ] && kill "$zrtk_pid" 2>/dev/null || true
  [ -n "${ZR_PORTAL_PID:-}" ] && kill "$ZR_PORTAL_PID" 2>/dev/null || true
  zr_restore_files "$work" "$settings" "$plan_file" "$history_file"
  rm -rf "$work"
}
trap cleanup EXIT

# start_portal ARG...: the demo portal with the arguments, recording its
# answers in $log, the program's settings pointing at it, and no plan file
# and no draw history (another run's draws would join the list).
start_portal() {
  portal_args=("$@" --log "$log")
  zr_start_portal "$portal" "$work" "${portal_args[@]}" || fail "the demo portal did not start"
  zr_write_portal_key "$settings" "$ZR_PORTAL_ADDRESS"
  rm -f "$plan_file" "$history_file"
}

# restart_portal: after zr_stop_portal, the portal started again as
# start_portal started it, on the same port.
restart_portal() {
  zr_restart_portal "$portal" "$work" "${portal_args[@]}" ||
    fail "the demo portal did not start again on ${ZR_PORTAL_ADDRESS##*:}"
}

# --- the program ------------------------------------------------------------------

# start_zrtk: zrtk.exe under Wine's trace of winmm, its output in
# $work/zrtk.out (chimes counts the chime requests there); returns once the
# main window is shown and zr_peek finds its controls. Sets zrtk_pid and
# zrtk_win, the main window's X id.
start_zrtk() {
  WINEDEBUG=trace+winmm wine "$exe" >"$work/zrtk.out" 2>&1 &
  zrtk_pid=$!
  zrtk_win=$(zr_wait_window "$zrtk_pid" "$ZR_MAIN_CAPTION" 60) || fail "the main window did not appear"
  zr_wait_for 30 zr_peek rect main "$(zr_id 按钮_搜索)" || fail "zr_peek does not find the main window"
}

# close_zrtk: closes the main window as the user does; the program must end
# within 20 s with exit code 0.
close_zrtk() {
  zr_close "$zrtk_win"
  zr_wait_exit "$zrtk_pid" 20 || fail "zrtk.exe still runs 20 s after its window was closed"
  zrtk_pid=""
  [ "$ZR_EXIT_CODE" = 0 ] || fail "zrtk.exe ended with exit code $ZR_EXIT_CODE"
}

# close_saving_plan: close_zrtk; the plan file must then hold the plan area's
# text as it was before closing, which is left in plan.
close_saving_plan() {
  plan=$(zr_plan)
  close_zrtk
  [ -f "$plan_file" ] || fail "no plan file after closing"
  zr_file_holds "$plan_file" "$plan" || fail "after closing, the plan file differs from the plan area"
}

# watch_notifications: from now on counts the notification windows that
# appear (notifications), also those that have closed again.
watch_notifications() { zr_watch_windows '更新开奖咯' "$work/notify.ids"; }
notifications() { zr_windows_seen "$work/notify.ids"; }
notifications_reach() { [ "$(notifications)" -ge "$1" ]; }
chimes() { zr_chimes "$work/zrtk.out"; }

# --- driving the controls, failing the scenario when the control cannot be used ---

click() { zr_click "$1" || fail "could not click $1"; }
# type_into NAME TEXT: replaces the box's text as the user does.
type_into() { zr_type_into "$1" "$2" || fail "$1 holds '$(zr_text "$1")', not '$2'"; }

# --- reading the controls -------------------------------------------------------------

notice_is() { zr_text_is 状态条 "$1"; }
text_not() { [ "$(zr_text "$1")" != "$2" ]; }
filled() { [ -n "$(zr_text "$1" | tr -d ' \n')" ]; }
rows_are() { [ "$(zr_rows)" = "$1" ]; }
rows_above() { [ "$(zr_rows)" -gt "$1" ]; }
# lines: the plan area's lines; planned PERIOD: the plan has a line for the period.
lines() { zr_plan | grep -c . || true; }
lines_above() { [ "$(lines)" -gt "$1" ]; }
planned() { [ "$(zr_plan_lines_for "$1")" -ge 1 ]; }

# --- today's page under the test's control (monitor_check.sh, monitor_restart.sh) ---

# start_at_040: sets today, once the day will not change for a few minutes
# (today's page is the one that fails, the day must not change meanwhile);
# starts the demo portal (two days) under $control with today's page holding
# 40 draws, and the program with its notification windows counted; returns
# once the draw list holds yesterday's 120 draws and today's 40, the
# latest-draw labels show 040, and a small search has given the result
# numbers that a new draw's plan line is judged by.
start_at_040() {
  zr_wait_for 250 zr_clear_of_midnight || fail "the clock stays near midnight"
  today=$(date +%F)
  zr_portal_control "$control" "today 40"
  start_portal --days 2 --control "$control"
  watch_notifications
  start_zrtk
  zr_wait_for 60 rows_are 160 || fail "the draw list holds $(zr_rows) rows, not yesterday's 120 and today's 40"
  zr_wait_for 10 zr_text_is 标签_最新一期期号 040 || fail "the latest period shows '$(zr_text 标签_最新一期期号)'"
  zr_latest_agrees || fail "the latest-draw labels differ from the last row"
  zr_small_search || fail "the search did not end with result numbers ('$(zr_text 标签_注数)')"
}

# nothing_announced WHAT PERIOD: nothing of what a new draw brings has
# happened since the draw list was read into $list: every row as it was, the
# latest-draw labels on the last one (PERIOD), no plan line, no chime request,
# no notification window. Fails the scenario, naming WHAT, otherwise.
nothing_announced() {
  [ "$(zr_cells)" = "$list" ] || fail "$1: the draw list changed ($(zr_rows) rows)"
  zr_latest_agrees || fail "$1: the latest-draw labels differ from the last row"
  zr_text_is 标签_最新一期期号 "$2" || fail "$1: the latest period shows '$(zr_text 标签_最新一期期号)'"
  [ -z "$(zr_plan | grep .)" ] || fail "$1: the plan area holds '$(zr_plan)'"
  [ "$(chimes)" = 0 ] || fail "$1: $(chimes) chimes were asked for"
  [ "$(notifications)" = 0 ] || fail "$1: $(notifications) notification windows appeared"
}

# announced_once PERIOD: the draw of the period brought one notification
# window and one chime request, and the plan holds its one line and no other;
# sets line to that line.
announced_once() {
  [ "$(notifications)" = 1 ] || fail "$1 brought $(notifications) notification windows"
  [ "$(chimes)" = 1 ] || fail "$1 brought $(chimes) chimes"
  [ "$(zr_plan_lines_for "$1")" = 1 ] || fail "the plan holds $(zr_plan_lines_for "$1") lines for $1"
  line=$(zr_plan | grep . || true)
  [ "$(grep -c . <<<"$line")" = 1 ] || fail "the plan holds other lines: '$line'"
}
