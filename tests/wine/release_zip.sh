#!/bin/bash
# The download: tools/release builds the release preset (about a minute from
# scratch on two cores; nothing to do when it is built already) and packages
# its zrtk.exe with a guide and SHA256SUMS into zrtk-<version>-win64.zip, the
# version CMakeLists.txt's. The zip unpacked into a fresh folder checks out,
# the guide is plain text (no Markdown left, the real guide's neither) in
# UTF-8 with a byte-order mark and CR LF line ends, and the
# unpacked zrtk.exe starts under Wine and ends with exit code 0 when its
# window is closed. Without a guide --require-guide refuses to make the zip.
#   release_zip.sh ZRTK_EXE BUILD_DIR   (run through tools/wine-env; the
#   Windows build's exe is not the one packaged)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$here/wine_lib.bash"

work=$(mktemp -d)
drive_d=$repo/build/drive_d
files=("$drive_d/保存配置ZRTK.ini" "$drive_d/计划区.txt" "$drive_d/开奖历史.csv")
zr_keep_files "$work" "${files[@]}"
rm -f "${files[2]}"  # no other run's draws in the list
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  zr_restore_files "$work" "${files[@]}"
  rm -rf "$work"
}
trap cleanup EXIT

version=$(sed -n 's/^project(zrtk VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
printf '# 使用说明\n\n**第一行**\r\n见 [第二行](b.md)\n\n| 期号 | 号码 |\n|---|---|\n| 041 | 38123 |\n' >"$work/guide.md"

"$repo/tools/release" --out "$work/none" --guide "$work/missing.md" --require-guide 2>/dev/null &&
  zr_fail "tools/release made a zip without the guide it was told to require"
[ ! -e "$work/none/zrtk-$version-win64.zip" ] || zr_fail "a zip was left behind without the required guide"

"$repo/tools/release" --out "$work/out" --guide "$work/guide.md" --require-guide >"$work/release.log" 2>&1 ||
  zr_fail "tools/release failed: $(tail -n 20 "$work/release.log")"
exe=$repo/build/release/app/zrtk.exe
zip_file=$work/out/zrtk-$version-win64.zip
[ -f "$zip_file" ] || zr_fail "no $(basename "$zip_file"): $(ls "$work/out")"

# The names in the zip are GBK, as Chinese Windows reads them.
guide_name=$(printf '使用说明.txt' | iconv -f UTF-8 -t GBK)
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip_file") || zr_fail "the zip does not unpack"
listing=$(cd "$work/unpacked" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
[ "$listing" = "./SHA256SUMS ./zrtk.exe ./$guide_name " ] ||
  zr_fail "the zip holds $(iconv -f GBK -t UTF-8 <<<"$listing" 2>/dev/null || echo "$listing")"
cmp -s "$exe" "$work/unpacked/zrtk.exe" || zr_fail "the zip's zrtk.exe is not the release build's"
(cd "$work/unpacked" && sha256sum --quiet -c SHA256SUMS) || zr_fail "SHA256SUMS does not match the files"
guide=$work/unpacked/$guide_name
[ "$(head -c 3 "$guide" | od -An -tx1 | tr -d ' ')" = efbbbf ] || zr_fail "the guide has no UTF-8 byte-order mark"
[ "$(tail -c +4 "$guide")" = "$(printf '使用说明\r\n＝＝＝＝\r\n\r\n第一行\r\n见 第二行\r\n\r\n· 期号：041　号码：38123\r')" ] ||
  zr_fail "the guide's text or line ends differ: $(tail -c +4 "$guide" | od -c | head -n 8)"

# The real guide, packaged with the exe just built: none of Markdown's marks.
"$repo/tools/release" --out "$work/real" --exe "$exe" --require-guide >"$work/real.log" 2>&1 ||
  zr_fail "tools/release with the real guide failed: $(tail -n 20 "$work/real.log")"
mkdir "$work/real/unpacked"
(cd "$work/real/unpacked" && unzip -q "$work/real/zrtk-$version-win64.zip") || zr_fail "the real guide's zip does not unpack"
real_guide=$work/real/unpacked/$guide_name
[ "$(wc -l <"$real_guide")" -gt 300 ] || zr_fail "the real guide's 使用说明.txt has only $(wc -l <"$real_guide") lines"
for mark in '|---' '**' ']('; do
  if grep -nF -- "$mark" "$real_guide" >"$work/marks"; then
    zr_fail "the real guide's 使用说明.txt holds '$mark': $(head -n 3 "$work/marks")"
  fi
done

wine "$work/unpacked/zrtk.exe" >"$work/zrtk.out" 2>&1 &
pid=$!
win=$(zr_wait_window "$pid" "$ZR_MAIN_CAPTION" 120) || zr_fail "the unpacked zrtk.exe showed no main window"
zr_close "$win"
zr_wait_exit "$pid" 20 || zr_fail "the unpacked zrtk.exe still runs 20 s after its window was closed"
pid=""
[ "$ZR_EXIT_CODE" = 0 ] || zr_fail "the unpacked zrtk.exe ended with exit code $ZR_EXIT_CODE"
echo "release_zip: $(basename "$zip_file") unpacks, checks out and runs"
