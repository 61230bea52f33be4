# The frame of the scenarios that drive the real zrtk.exe with xdotool and
# read its controls with zr_peek.exe (day.sh, typing.sh). Sourced by a script
# run as SCRIPT ZRTK_EXE BUILD_DIR (through tools/wine-env): the paths, fail
# and step, zr_peek.exe for the helpers of wine_lib.bash, drive D:'s settings
# and plan file kept and put back at exit (the program and the demo portal
# ended then too), the program started and closed, and the checks that
# several scenarios share.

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
settings=$drive_d/保存配置ZRTK.ini
plan_file=$drive_d/计划区.txt

fail() {
  echo "FAIL $scenario: $*" >&2
  import -window root "$shots/${scenario%.sh}-failed.png" 2>/dev/null || true
  tail -n 5 "$work/portal.err" "$work/zrtk.out" >&2 2>/dev/null || true
  exit 1
}

step() { echo "$scenario: $*"; }

# --- the demo portal and zr_peek ---------------------------------------------

portal=$(zr_portal_path "$repo") || fail "no demo portal (ZR_PORTAL, or build/host could not be built)"

zr_use_forms "$repo" "$build" || fail "zr_peek.exe could not be built"

# --- files on drive D:, put back afterwards -------------------------------------

zr_keep_files "$work" "$settings" "$plan_file"
cleanup() {
  [ -n "$zrtk_pid" ] && kill "$zrtk_pid" 2>/dev/null || true
  [ -n "${ZR_PORTAL_PID:-}" ] && kill "$ZR_PORTAL_PID" 2>/dev/null || true
  zr_restore_files "$work" "$settings" "$plan_file"
  rm -rf "$work"
}
trap cleanup EXIT

# start_portal ARG...: the demo portal with the arguments, the program's
# settings pointing at it, and no plan file.
start_portal() {
  zr_start_portal "$portal" "$work" "$@" || fail "the demo portal did not start"
  zr_write_portal_key "$settings" "$ZR_PORTAL_ADDRESS"
  rm -f "$plan_file"
}

# --- the program ---------------------------------------------------------------------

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

chimes() { zr_chimes "$work/zrtk.out"; }

# --- driving the controls, failing the scenario when the control cannot be used ---

click() { zr_click "$1" || fail "could not click $1"; }
# type_into NAME TEXT: replaces the box's text as the user does.
type_into() { zr_type_into "$1" "$2" || fail "$1 holds '$(zr_text "$1")', not '$2'"; }

# --- reading the controls -------------------------------------------------------------

notice_is() { zr_text_is 状态条1 "$1"; }
text_not() { [ "$(zr_text "$1")" != "$2" ]; }
filled() { [ -n "$(zr_text "$1" | tr -d ' \n')" ]; }
rows_above() { [ "$(zr_rows)" -gt "$1" ]; }
# lines: the plan area's lines.
lines() { zr_plan | grep -c . || true; }
lines_above() { [ "$(lines)" -gt "$1" ]; }
