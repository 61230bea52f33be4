# The frame of the scenarios that drive the real zrtk.exe with xdotool and
# read its controls with zr_peek.exe (day.sh, typing.sh). Sourced by a script
# run as SCRIPT ZRTK_EXE BUILD_DIR (through tools/wine-env): the paths, fail,
# step and wait_for, zr_peek.exe, drive D:'s settings and plan file kept and
# put back at exit (the program and the demo portal ended then too), and the
# helpers that read and drive the main window's controls by their names.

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
settings=$drive_d/保存配置ZRTK.ini
plan_file=$drive_d/计划区.txt

fail() {
  echo "FAIL $scenario: $*" >&2
  import -window root "$shots/${scenario%.sh}-failed.png" 2>/dev/null || true
  tail -n 5 "$work/portal.err" "$work/zrtk.out" >&2 2>/dev/null || true
  exit 1
}

step() { echo "$scenario: $*"; }

wait_for() { zr_wait_for "$@"; }

# --- the demo portal and zr_peek ---------------------------------------------

portal=$(zr_portal_path "$repo") || fail "no demo portal (ZR_PORTAL, or build/host could not be built)"

peek_exe=$build/tests/wine/zr_peek.exe
if [ ! -f "$peek_exe" ]; then
  cmake --build "$build" --target zr_peek -j2 >/dev/null || fail "zr_peek.exe could not be built"
fi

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

# --- reading and driving the controls ---------------------------------------------

# The index of a control of the main form: its place among the form's table rows.
id() {
  local n
  n=$(grep -E '^ZR_(CONTROL|TIMER)\(' "$repo/resources/forms/main.inc" | grep -n "^ZR_[A-Z]*($1," | cut -d: -f1)
  [ -n "$n" ] || fail "no control $1 in the main form"
  echo $((n - 1))
}

peek() { wine "$peek_exe" "$@" 2>/dev/null | tr -d '\r'; }
text() { peek text main "$(id "$1")"; }
text_is() { [ "$(text "$1")" = "$2" ]; }
text_not() { [ "$(text "$1")" != "$2" ]; }
filled() { [ -n "$(text "$1" | tr -d ' \n')" ]; }
rows() { peek rows main "$(id 超级列表框1)"; }
rows_above() { [ "$(rows)" -gt "$1" ]; }
lines() { text 编辑框_计划区 | grep -c . || true; }
lines_above() { [ "$(lines)" -gt "$1" ]; }

click() {
  local x y w h
  read -r x y w h < <(peek rect main "$(id "$1")") || fail "no place for $1"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}

type_into() {  # type_into NAME TEXT: replaces the box's text as the user does
  click "$1"
  xdotool key --clearmodifiers End shift+Home BackSpace
  xdotool type --delay 20 "$2"
  wait_for 10 text_is "$1" "$2" || fail "$1 holds '$(text "$1")', not '$2'"
}
