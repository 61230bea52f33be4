# Helpers for the scripts that drive zrtk.exe under Wine (sourced, not run).
# Every wait polls a real condition and gives up after a time limit.

ZR_MAIN_CAPTION="内置独特随机种子算法"

zr_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# zr_wait_window PID NAME SECONDS: prints the X window id of the first window
# whose name matches, once it is mapped; fails when the process ends first.
zr_wait_window() {
  local pid=$1 name=$2 limit=$(($3 * 10)) i=0 win
  while [ "$i" -lt "$limit" ]; do
    win=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
    if [ -n "$win" ]; then
      echo "$win"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

# zr_wait_gone NAME SECONDS: waits until no visible window matches.
zr_wait_gone() {
  local name=$1 limit=$(($2 * 10)) i=0
  while [ "$i" -lt "$limit" ]; do
    [ -z "$(xdotool search --onlyvisible --name "$name" 2>/dev/null || true)" ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

# zr_screenshot FILE SECONDS: saves the screen once it has stopped changing
# (two shots half a second apart are equal), or as it is at the time limit.
zr_screenshot() {
  local file=$1 limit=$(($2 * 2)) i=0 tmp
  tmp=$(mktemp -d)
  # Wine's own desktop paints its background and the window frames a moment
  # after the window maps: wait (at most 10 s) until the corner is no longer black.
  while [ "$i" -lt 100 ]; do
    case "$(import -window root -crop 1x1+2+2 txt:- 2>/dev/null | tail -n 1)" in
      *"#000000"*) sleep 0.1; i=$((i + 1)) ;;
      *) break ;;
    esac
  done
  i=0
  import -window root "$tmp/a.png"
  while [ "$i" -lt "$limit" ]; do
    sleep 0.5
    import -window root "$tmp/b.png"
    if [ "$(compare -metric AE "$tmp/a.png" "$tmp/b.png" null: 2>&1 || true)" = "0" ]; then
      break
    fi
    mv "$tmp/b.png" "$tmp/a.png"
    i=$((i + 1))
  done
  mkdir -p "$(dirname "$file")"
  mv "$tmp/a.png" "$file"
  rm -rf "$tmp"
}

# zr_crop_to_window SHOT FILE FORM: writes into FILE the part of a screenshot
# that one of the program's windows covers now (FORM as zr_peek names it:
# main, sources, backtest, guide, …).
zr_crop_to_window() {
  local rect x y w h
  rect=$(zr_peek rect "$3" -1) || return 1
  read -r x y w h <<<"$rect"
  [ "$x" -lt 0 ] && { w=$((w + x)); x=0; }
  [ "$y" -lt 0 ] && { h=$((h + y)); y=0; }
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$2"
}

# zr_close WINDOW: closes a window as the user does, with Alt+F4.
zr_close() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F4
}

# zr_wait_exit PID SECONDS: waits for the process (a child of this shell)
# and sets ZR_EXIT_CODE; fails when it is still running at the time limit.
zr_wait_exit() {
  local pid=$1 limit=$(($2 * 10)) i=0
  while kill -0 "$pid" 2>/dev/null; do
    [ "$i" -ge "$limit" ] && return 1
    sleep 0.1
    i=$((i + 1))
  done
  ZR_EXIT_CODE=0
  wait "$pid" || ZR_EXIT_CODE=$?
}

# zr_wait_for SECONDS COMMAND...: polls until the command succeeds.
zr_wait_for() {
  local limit=$(($1 * 10)) i=0
  shift
  until "$@" >/dev/null 2>&1; do
    i=$((i + 1))
    [ "$i" -ge "$limit" ] && return 1
    sleep 0.1
  done
}

# zr_portal_path REPO: prints the demo portal's program ($ZR_PORTAL, or the
# host build's, brought up to date first: a portal built before the control
# lines a test writes would not understand them); fails when there is none.
zr_portal_path() {
  local repo=$1 portal=${ZR_PORTAL:-}
  if [ -z "$portal" ]; then
    portal=$repo/build/host/tools/zr_portal
    (cd "$repo" && { [ -f build/host/CMakeCache.txt ] || cmake --preset host >/dev/null; } &&
      cmake --build --preset host --target zr_portal >/dev/null) >&2 || return 1
  fi
  [ -x "$portal" ] && echo "$portal"
}

# zr_start_portal PORTAL WORK ARG...: starts the demo portal on a free port
# with the arguments, its output in WORK; sets ZR_PORTAL_PID and
# ZR_PORTAL_ADDRESS (host:port) once it is ready.
zr_start_portal() {
  local portal=$1 work=$2
  shift 2
  # Emptied here, not by the background job's redirection, which may come
  # after the first look for the line of an earlier start.
  : >"$work/portal.out"
  "$portal" --port 0 "$@" >>"$work/portal.out" 2>"$work/portal.err" &
  ZR_PORTAL_PID=$!
  zr_wait_for 15 grep -q 'zr_portal ready' "$work/portal.out" || return 1
  ZR_PORTAL_ADDRESS=$(sed -n 's/.*zr_portal ready http:\/\/\(.*\)$/\1/p' "$work/portal.out" | head -n 1)
}

# zr_write_portal_key FILE ADDRESS: a settings file (GBK) that points the
# program at the portal.
zr_write_portal_key() {
  printf '[网络]\r\n开奖网站=%s\r\n' "$2" | iconv -f UTF-8 -t GBK >"$1"
}

# zr_keep_files WORK FILE...: copies the files that exist into WORK;
# zr_restore_files WORK FILE... puts them back (and removes the others).
zr_keep_files() {
  local work=$1 f
  shift
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$work/$(basename "$f").saved"; done
  return 0
}
zr_restore_files() {
  local work=$1 f
  shift
  for f in "$@"; do
    if [ -f "$work/$(basename "$f").saved" ]; then mv -f "$work/$(basename "$f").saved" "$f"; else rm -f "$f"; fi
  done
}

# --- the demo portal under a test's control ------------------------------------

# zr_portal_control FILE [LINE...]: the directives of a portal started with
# --control FILE (tools/portal/control.h), e.g. "today 41", "fail-today 503";
# none puts it back to normal. The file is replaced in one step, so the
# portal never reads half of it.
zr_portal_control() {
  local file=$1
  shift
  printf '%s\n' "$@" >"$file.new" && mv -f "$file.new" "$file"
}

# zr_stop_portal SECONDS: ends the portal that zr_start_portal started and
# waits until it is gone (its port then refuses connections).
zr_stop_portal() {
  [ -n "${ZR_PORTAL_PID:-}" ] || return 0
  kill "$ZR_PORTAL_PID" 2>/dev/null || true
  zr_wait_exit "$ZR_PORTAL_PID" "$1" || return 1
  ZR_PORTAL_PID=""
}

# zr_restart_portal PORTAL WORK ARG...: starts the portal again on the port
# of ZR_PORTAL_ADDRESS, with the arguments (after zr_stop_portal).
zr_restart_portal() {
  local portal=$1 work=$2 address=$ZR_PORTAL_ADDRESS
  shift 2
  zr_start_portal "$portal" "$work" "$@" --port "${address##*:}" || return 1
  [ "$ZR_PORTAL_ADDRESS" = "$address" ]
}

# zr_portal_answers LOG DAY WHAT: how many of the day's pages the portal
# answered so far with WHAT ("200", "200 41", "503", "cut"...), from its
# --log file.
zr_portal_answers() {
  grep -c "^$2 $3\( \|\$\)" "$1" 2>/dev/null || true
}
zr_portal_answers_reach() { [ "$(zr_portal_answers "$1" "$2" "$3")" -ge "$4" ]; }

# zr_wait_answers SECONDS LOG DAY WHAT N: waits until the portal has answered
# the day's page N more times with WHAT. The program's check asks for
# today's page once, so N answers mean that at least N-1 checks have ended.
zr_wait_answers() {
  local limit=$1 log=$2 day=$3 what=$4
  zr_wait_for "$limit" zr_portal_answers_reach "$log" "$day" "$what" $(($(zr_portal_answers "$log" "$day" "$what") + $5))
}

# --- the main form, read with zr_peek.exe and driven with xdotool ----------------

# zr_use_forms REPO BUILD: the helpers below read the control table of REPO
# and run BUILD's zr_peek.exe (built when missing).
zr_use_forms() {
  ZR_FORMS_REPO=$1
  ZR_PEEK_EXE=$2/tests/wine/zr_peek.exe
  if [ ! -f "$ZR_PEEK_EXE" ]; then
    cmake --build "$2" --target zr_peek -j2 >/dev/null || return 1
  fi
}

# zr_form_names FORM: the names of the form's controls and timers, one a
# line in table order, as the compiler reads resources/forms/FORM.inc (the
# main form's limit boxes come from resources/forms/mode_limits.inc, once a
# search mode); made once a form and kept beside the peek tool.
zr_form_names() {
  local cache="${ZR_PEEK_EXE%/*}/forms.$1.names"
  if [ ! -s "$cache" ] || [ "$cache" -ot "$ZR_FORMS_REPO/resources/forms/$1.inc" ] ||
    [ "$cache" -ot "$ZR_FORMS_REPO/resources/forms/mode_limits.inc" ]; then
    printf '#define ZR_FORM(...)\n#define ZR_CONTROL(name, ...) ZRNAME(name)\n#define ZR_TIMER(name, ...) ZRNAME(name)\n#define ZR_COLUMN(...)\n#define ZR_PART(...)\n#include "resources/forms/%s.inc"\n' "$1" |
      cpp -P -I"$ZR_FORMS_REPO" - | grep -o 'ZRNAME([^)]*)' | sed 's/^ZRNAME(//; s/)$//' |
      perl -CS -pe 's/\\U([0-9a-fA-F]{8})/chr(hex($1))/ge' >"$cache.$$" && mv "$cache.$$" "$cache"
  fi
  cat "$cache"
}

# zr_id NAME: the index of a control (or timer) of the main form, its place
# among the form's table rows.
zr_id() { zr_form_id main "$1"; }

zr_peek() { wine "$ZR_PEEK_EXE" "$@" 2>/dev/null | tr -d '\r'; }

# The program's other windows, by the name zr_peek gives them, which is also
# their table's name (resources/forms/FORM.inc): sources, backtest, guide.
# zr_form_id FORM NAME: the index of a control of the form.
zr_form_id() {
  local n
  n=$(zr_form_names "$1" | grep -nx -- "$2" | cut -d: -f1)
  [ -n "$n" ] || {
    echo "no control $2 in the form $1" >&2
    return 1
  }
  echo $((n - 1))
}
zr_form_text() {
  local id
  id=$(zr_form_id "$1" "$2") && zr_peek text "$1" "$id"
}
zr_form_text_is() { [ "$(zr_form_text "$1" "$2")" = "$3" ]; }
# zr_form_click FORM NAME: a left click in the middle of the control.
zr_form_click() {
  local id rect x y w h
  id=$(zr_form_id "$1" "$2") || return 1
  zr_wait_for 10 zr_peek rect "$1" "$id" || {
    echo "zr_form_click: no place for $2 of the $1 window" >&2
    return 1
  }
  rect=$(zr_peek rect "$1" "$id")
  read -r x y w h <<<"$rect"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
# zr_form_type FORM NAME TEXT: replaces the box's text as the user does.
# A character that is on no key of the keyboard map is typed through a key
# xdotool maps for it first; on a busy machine the window may read such a
# key before the map has changed and lose the character. The box is then
# emptied and the text typed again, more slowly, up to three times.
zr_form_type() {
  local delay
  for delay in 20 80 200; do
    zr_form_click "$1" "$2" || return 1
    xdotool key --clearmodifiers End shift+Home BackSpace
    xdotool type --delay "$delay" "$3"
    zr_wait_for 10 zr_form_text_is "$1" "$2" "$3" && return 0
  done
  return 1
}
# zr_popup_menu: a popup menu shows (the small unnamed window it shows in).
zr_popup_menu() {
  local w width
  for w in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do
    width=$(xwininfo -id "$w" 2>/dev/null | sed -n 's/.*Width: *\([0-9]*\).*/\1/p')
    [ -n "$width" ] && [ "$width" -lt 400 ] && return 0
  done
  return 1
}
# zr_text NAME: a control's text (status bar: its notice part).
zr_text() {
  local id
  id=$(zr_id "$1") && zr_peek text main "$id"
}
zr_text_is() { [ "$(zr_text "$1")" = "$2" ]; }
# zr_search_part: the status bar's search part (搜索提示：…).
zr_search_part() { zr_peek part main "$(zr_id 状态条)" 1; }
# zr_rows: the draw list's row count; zr_cells: its rows, "period<TAB>number" a line.
zr_rows() { zr_peek rows main "$(zr_id 列表_开奖)"; }
zr_cells() { zr_peek cells main "$(zr_id 列表_开奖)"; }

# zr_click NAME: a left click in the middle of the control.
# Fails, saying so on standard error, when the control's place cannot be
# read within 10 s or the click cannot be made.
zr_click() {
  local id
  id=$(zr_id "$1") || return 1
  if ! zr_wait_for 10 zr_read_rect "$id"; then
    echo "zr_click: no place for $1 ('$(zr_peek rect main "$id")')" >&2
    return 1
  fi
  xdotool mousemove $((ZR_RECT_X + ZR_RECT_W / 2)) $((ZR_RECT_Y + ZR_RECT_H / 2)) click 1 || {
    echo "zr_click: xdotool could not click $1" >&2
    return 1
  }
}
# zr_read_rect ID: the control's place on the screen into ZR_RECT_X, _Y, _W, _H.
zr_read_rect() {
  local rect
  rect=$(zr_peek rect main "$1") && read -r ZR_RECT_X ZR_RECT_Y ZR_RECT_W ZR_RECT_H <<<"$rect" &&
    [[ "$ZR_RECT_X $ZR_RECT_Y $ZR_RECT_W $ZR_RECT_H" =~ ^-?[0-9]+\ -?[0-9]+\ [0-9]+\ [0-9]+$ ]]
}

# zr_type_into NAME TEXT: replaces the box's text as the user does; fails
# when the box does not hold the text within 10 s.
# (typed again more slowly when a character was lost, as zr_form_type).
zr_type_into() {
  local delay
  for delay in 20 80 200; do
    zr_click "$1" || return 1
    xdotool key --clearmodifiers End shift+Home BackSpace
    xdotool type --delay "$delay" "$2"
    zr_wait_for 10 zr_text_is "$1" "$2" && return 0
  done
  return 1
}

# zr_latest_agrees: the latest-draw labels show the draw list's last row
# (the period, and a number ending in the row's digits).
zr_latest_agrees() {
  local last period number
  last=$(zr_cells | tail -n 1)
  period=${last%%$'\t'*}
  number=${last#*$'\t'}
  [ -n "$period" ] && zr_text_is 标签_最新一期期号 "$period" && [[ "$(zr_text 标签_最新一期号码)" == *"$number" ]]
}

# --- the plan, its file and the chime ---------------------------------------------------

zr_plan() { zr_text 编辑框_计划区; }
# zr_plan_lines_for PERIOD: how many lines of the plan area are for the period.
zr_plan_lines_for() { zr_plan | grep -c "^$1期:" || true; }
# zr_file_holds FILE TEXT: the file (GBK) holds the text (lines ending in CR LF there).
zr_file_holds() { [ -f "$1" ] && [ "$(iconv -f GBK -t UTF-8 "$1" | tr -d '\r')" = "$2" ]; }
# zr_chimes OUTPUT: how many chimes a zrtk.exe started with WINEDEBUG=trace+winmm
# asked for, from its output: Wine traces each request to play a sound as
# one line of MULTIMEDIA_PlaySound with the sound's address.
zr_chimes() { grep 'MULTIMEDIA_PlaySound' "$1" | grep -vc '(null)' || true; }

# --- windows seen over time ----------------------------------------------------------

# zr_watch_windows NAME FILE: until killed, polls every 0.1 s for windows
# whose name matches and appends each new window's id to FILE, so that FILE
# counts the windows that appeared, even those that closed again. Sets
# ZR_WATCH_PID.
zr_watch_windows() {
  local name=$1 file=$2
  : >"$file"
  (
    while :; do
      for w in $(xdotool search --name "$name" 2>/dev/null || true); do
        grep -qx "$w" "$file" || echo "$w" >>"$file"
      done
      sleep 0.1
    done
  ) &
  ZR_WATCH_PID=$!
}
zr_windows_seen() { grep -c . "$1" || true; }

# zr_small_search: a last-three search for one base set whose numbers all
# count (容对 1-1), waited for (at most 120 s). Afterwards the plan composer
# has result numbers to judge each new draw by, and the search that a new
# draw starts ends as quickly.
zr_small_search() {
  local box
  for box in 编辑框_大底个数 编辑框_容对_左 编辑框_容对_右; do
    zr_type_into "$box" 1 || {
      echo "zr_small_search: $box holds '$(zr_text "$box")', not 1" >&2
      return 1
    }
  done
  zr_click 按钮_搜索 && zr_wait_for 120 zr_search_done
}
zr_search_done() { zr_text_is 按钮_搜索 搜索 && [[ "$(zr_text 标签_注数)" == 注数：[1-9]* ]]; }

# zr_clear_of_midnight: true unless a day change is less than three minutes
# away (or a minute past): a script that compares today's page with the
# program's today waits for it with zr_wait_for 250 zr_clear_of_midnight.
zr_clear_of_midnight() {
  local now
  now=$((10#$(date +%H) * 3600 + 10#$(date +%M) * 60 + 10#$(date +%S)))
  [ "$now" -ge 60 ] && [ "$now" -lt $((86400 - 180)) ]
}
