#!/bin/bash
# Fails when an executable imports anything that Windows 7 SP1 (64-bit) lacks:
# a library not on win7_libraries.txt, or a function on
# post_win7_functions.txt; or when its header asks for a later subsystem or
# system version than Windows 7's 6.1. Prints each such finding.
#   win7_imports.sh EXE [OBJDUMP]          reads EXE's import table
#   win7_imports.sh --listing FILE         reads the output of objdump -p
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --listing ]; then
  listing=$(cat "$2")
  what=$2
else
  exe=${1:?usage: win7_imports.sh EXE [OBJDUMP] | --listing FILE}
  objdump=${2:-x86_64-w64-mingw32-objdump}
  listing=$("$objdump" -p "$exe")
  what=$exe
fi

# "library function" a line, the library in lower case.
imports=$(awk '
  /^The Import Tables/ { on = 1; next }
  on && /^The [A-Z]/ { on = 0 }
  on && /DLL Name:/ { dll = tolower($3); print dll " -"; next }
  on && dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print dll " " $3 }
' <<<"$listing")
[ -n "$imports" ] || { echo "win7_imports: no import table in $what" >&2; exit 2; }

bad=$(awk '
  FILENAME == ARGV[1] { if ($0 !~ /^#/ && NF) libs[tolower($1)] = 1; next }
  FILENAME == ARGV[2] { if ($0 !~ /^#/ && NF == 2) newer[tolower($1) " " $2] = 1; next }
  $2 == "-" { if (!($1 in libs)) print $1 ": a library Windows 7 SP1 does not have"; next }
  (($1 " " $2) in newer) || (("* " $2) in newer) { print $1 "!" $2 ": newer than Windows 7 SP1" }
' "$here/win7_libraries.txt" "$here/post_win7_functions.txt" - <<<"$imports")

# Windows refuses to load an image that asks for a later subsystem or
# system version than its own (6.1 for Windows 7).
for field in Subsystem OSystem; do
  v=$(awk -v f="$field" '$1 == "Major" f "Version" { major = $2 } $1 == "Minor" f "Version" { minor = $2 }
    END { if (major != "") print major "." minor }' <<<"$listing")
  if [ -n "$v" ] && awk -v v="$v" 'BEGIN { split(v, p, "."); exit !(p[1] > 6 || (p[1] == 6 && p[2] > 1)) }'; then
    bad+=${bad:+$'\n'}"$field version $v: above Windows 7's 6.1"
  fi
done

if [ -n "$bad" ]; then
  echo "$what imports what Windows 7 SP1 lacks (look it up at run time instead, src/platform/win32/dyn_calls.*):" >&2
  echo "$bad"
  exit 1
fi
echo "win7_imports: versions fit Windows 7; $(grep -vc ' -$' <<<"$imports") functions from $(grep -c ' -$' <<<"$imports") libraries, all on Windows 7 SP1"
