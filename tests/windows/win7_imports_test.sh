#!/bin/bash
# win7_imports.sh finds each kind of import that Windows 7 SP1 lacks in an
# import table made for the purpose, and nothing else: a newer function of a
# library Windows 7 has, and newer libraries (whose functions then need no
# entry of their own); and a subsystem version above 6.1 (the system
# version 6.0 is fine). Lines after the import table are not imports.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rc=0
got=$("$here/win7_imports.sh" --listing "$here/imports_newer.txt" 2>/dev/null) || rc=$?
want=$(cat <<'EOF'
kernel32.dll!GetSystemTimePreciseAsFileTime: newer than Windows 7 SP1
user32.dll!GetDpiForWindow: newer than Windows 7 SP1
shcore.dll: a library Windows 7 SP1 does not have
api-ms-win-core-synch-l1-2-0.dll: a library Windows 7 SP1 does not have
api-ms-win-core-synch-l1-2-0.dll!WaitOnAddress: newer than Windows 7 SP1
Subsystem version 10.0: above Windows 7's 6.1
EOF
)
[ "$rc" = 1 ] || { echo "FAIL: exit code $rc, not 1" >&2; exit 1; }
[ "$got" = "$want" ] || { printf 'FAIL: found\n%s\nnot\n%s\n' "$got" "$want" >&2; exit 1; }
echo "win7_imports_test: every planted finding found"
