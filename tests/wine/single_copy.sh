#!/bin/bash
# One running copy: a second start of zrtk.exe brings the running copy's
# main window to the front (restored when it was minimised) and ends with
# exit code 0 at once; the first copy runs on alone.
#   single_copy.sh ZRTK_EXE BUILD_DIR   (run through tools/wine-env)
set -euo pipefail
exe=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$here/wine_lib.bash"
zr_use_forms "$repo" "$build" || zr_fail "zr_peek.exe could not be built"

work=$(mktemp -d)
drive_d=$repo/build/drive_d
files=("$drive_d/保存配置ZRTK.ini" "$drive_d/计划区.txt" "$drive_d/开奖历史.csv")
zr_keep_files "$work" "${files[@]}"
rm -f "${files[2]}"  # no other run's draws in the list
first=""
second=""
cleanup() {
  [ -n "$second" ] && kill "$second" 2>/dev/null || true
  [ -n "$first" ] && kill "$first" 2>/dev/null || true
  zr_restore_files "$work" "${files[@]}"
  rm -rf "$work"
}
trap cleanup EXIT

state_is() { [ "$(zr_peek state main -1)" = "$1" ]; }
minimised() { [[ "$(zr_peek state main -1)" == minimised* ]]; }
main_windows() { xdotool search --onlyvisible --name "$ZR_MAIN_CAPTION" 2>/dev/null | grep -c . || true; }

wine "$exe" >"$work/first.log" 2>&1 &
first=$!
if ! win=$(zr_wait_window "$first" "$ZR_MAIN_CAPTION" 120); then
  # Ended at once with 0: a copy of an earlier run still held the one-copy mutex.
  kill -0 "$first" 2>/dev/null || { zr_wait_exit "$first" 5 || true; first=""; }
  zr_fail "the main window did not appear$([ -z "$first" ] && echo ": zrtk.exe ended with exit code $ZR_EXIT_CODE")" \
    "$(tail -n 5 "$work/first.log")"
fi
zr_wait_for 30 zr_peek rect main -1 || zr_fail "zr_peek does not find the main window"

# Minimised, so that coming to the front shows.
zr_peek minimise main -1 || true
zr_wait_for 10 minimised || zr_fail "the main window did not minimise ('$(zr_peek state main -1)')"

wine "$exe" >"$work/second.log" 2>&1 &
second=$!
zr_wait_exit "$second" 30 || zr_fail "the second start still runs after 30 s"
second=""
[ "$ZR_EXIT_CODE" = 0 ] || zr_fail "the second start ended with exit code $ZR_EXIT_CODE"

zr_wait_for 10 state_is "shown front" ||
  zr_fail "the running copy's window is '$(zr_peek state main -1)', not shown in front"
kill -0 "$first" 2>/dev/null || zr_fail "the first copy ended"
[ "$(main_windows)" = 1 ] || zr_fail "$(main_windows) main windows, not one"

zr_close "$win"
zr_wait_exit "$first" 20 || zr_fail "zrtk.exe still runs 20 s after its window was closed"
first=""
[ "$ZR_EXIT_CODE" = 0 ] || zr_fail "zrtk.exe ended with exit code $ZR_EXIT_CODE"
echo "single_copy: the second start brought the first to the front and ended with 0"
