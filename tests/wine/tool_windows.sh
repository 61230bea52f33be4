#!/bin/bash
# The windows opened from the main window's system menu, with the real
# zrtk.exe under Wine, as 使用说明 shows them: owned by the main window,
# opened beside it on the screen, and, chosen again while open, brought to
# the front (restored when minimised) instead of a second window or nothing.
#
#   tools/wine-env tests/wine/tool_windows.sh ZRTK_EXE BUILD_DIR
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/scenario.bash"

GUIDE_CAPTION='^使用说明$'

# The system menu from the keyboard, the item UPS steps up from its end (2: 使用说明).
system_menu() {
  local keys=() i
  for ((i = 0; i < $1; i++)); do keys+=(Up); done
  xdotool windowfocus --sync "$zrtk_win" 2>/dev/null || xdotool windowfocus "$zrtk_win"
  xdotool key --clearmodifiers --delay 150 alt+space "${keys[@]}" Return
}
guide_windows() { xdotool search --onlyvisible --name "$GUIDE_CAPTION" 2>/dev/null | wc -l; }
second_guide() { [ "$(guide_windows)" -gt 1 ]; }
state_is() { [ "$(zr_peek state "$1" -1)" = "$2" ]; }
guide_minimised() { [[ "$(zr_peek state guide -1)" == minimised* ]]; }
# main_to_front: a click on the main window's title bar where the guide's
# window does not cover it.
main_to_front() {
  local mx my mw gx gw x
  read -r mx my mw _ <<<"$(zr_peek rect main -1)"
  read -r gx _ gw _ <<<"$(zr_peek rect guide -1)"
  x=$((mx + 200))
  if [ "$x" -ge "$gx" ] && [ "$x" -lt $((gx + gw)) ]; then x=$((gx + gw + 100)); fi
  xdotool mousemove "$x" $((my + 10)) click 1
  zr_wait_for 10 state_is main "shown front" || fail "a click into the main window left it '$(zr_peek state main -1)'"
}

start_portal --days 2
start_zrtk

system_menu 2
zr_wait_window "$zrtk_pid" "$GUIDE_CAPTION" 20 >/dev/null || fail "使用说明 opened no window"
zr_wait_for 10 zr_peek rect guide -1 || fail "zr_peek does not find the guide's window"
[ "$(zr_peek owner guide -1)" = main ] || fail "the guide's window is owned by '$(zr_peek owner guide -1)'"

# Beside the main window, its top level with the main window's: right of
# it, else left of it, else on the roomier side up to the screen's edge.
read -r mx my mw _ <<<"$(zr_peek rect main -1)"
read -r gx gy gw gh <<<"$(zr_peek rect guide -1)"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
if [ $((mx + mw + gw)) -le "$screen_w" ]; then
  want=$((mx + mw))
elif [ $((mx - gw)) -ge 0 ]; then
  want=$((mx - gw))
elif [ $((screen_w - mx - mw)) -ge "$mx" ]; then
  want=$((screen_w - gw))
else
  want=0
fi
[ "$gx" = "$want" ] || fail "the guide's window is at x $gx, not $want, beside the main window at $mx..$((mx + mw))"
[ "$gy" = "$my" ] || fail "the guide's window is at y $gy, the main window at $my"
[ $((gy + gh)) -le "$screen_h" ] || fail "the guide's window reaches below the screen"
step "使用说明: owned by the main window, at $gx,$gy beside it ($mx,$my ${mw} wide)"

# In front of it the main window; chosen again, the guide comes forward.
main_to_front
system_menu 2
zr_wait_for 10 state_is guide "shown front" || fail "chosen again, the guide's window is '$(zr_peek state guide -1)'"
if zr_wait_for 2 second_guide; then fail "使用说明 chosen again opened a second window"; fi
step "chosen again: the open window in front"

# Minimised, chosen again, it comes back.
zr_peek minimise guide -1
zr_wait_for 10 guide_minimised || fail "the guide's window did not minimise ('$(zr_peek state guide -1)')"
main_to_front
system_menu 2
zr_wait_for 10 state_is guide "shown front" || fail "chosen again, the minimised guide is '$(zr_peek state guide -1)'"
[ "$(guide_windows)" = 1 ] || fail "$(guide_windows) guide windows"
step "minimised and chosen again: restored in front"

# Closing the main window closes the program, the window it owns with it.
main_to_front
close_zrtk
echo "tool_windows.sh: passed"
