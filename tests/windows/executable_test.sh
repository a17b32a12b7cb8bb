#!/bin/bash
# zuzaz.exe from the zip as Windows sees the file: a 64-bit windowed program that imports
# only Windows' own DLLs (everything else linked in), with the icon at every generated
# size, pixel for pixel the assets' pictures, and the version resource naming the product
# and the project's version.
#
# usage: executable_test.sh <zip> <assets/icons folder>
set -u
zip=$1
icons=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
unzip -q "$zip" -d "$work/zip" || fail "cannot unzip $zip"
exe=$(echo "$work"/zip/*/zuzaz.exe)
version=$(basename "$zip" | sed -n 's/^zuzaz-\(.*\)-win64\.zip$/\1/p')

headers=$(x86_64-w64-mingw32-objdump -p "$exe") || fail "objdump cannot read $exe"
grep -q '^Magic.*20b' <<<"$headers" || fail "not a 64-bit program"
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a windowed program"
# Windows' own DLLs: the system's, and the C runtime every Windows has.
allowed='^(kernel32|user32|gdi32|shell32|advapi32|ole32|oleaut32|imm32|winmm|version|setupapi|cfgmgr32|msvcrt|dwmapi|shcore|uxtheme|ws2_32|bcrypt|oleacc)\.dll$'
imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
[ -n "$imports" ] || fail "no imports read"
others=$(grep -Ev "$allowed" <<<"$imports")
[ -z "$others" ] || fail "imports DLLs that are not Windows' own: $others"

# The icon: every generated size, each the asset's picture.
wrestool -x -t 14 -o "$work/zuzaz.ico" "$exe" 2>/dev/null
[ -s "$work/zuzaz.ico" ] || fail "no icon in $exe"
sizes=$(icotool -l "$work/zuzaz.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ] || fail "the icon's sizes are $sizes"
mkdir "$work/icons"
icotool -x -o "$work/icons" "$work/zuzaz.ico" || fail "cannot unpack the icon"
for size in 16 24 32 48 64 128 256; do
  extracted=$(echo "$work"/icons/*_"${size}x${size}x32.png")
  diff=$(compare -metric AE "$extracted" "$icons/$size.png" null: 2>&1)
  [ "$diff" = 0 ] || fail "the icon at $size differs from the asset in $diff pixels"
done

# The version resource, in UTF-16 as Windows keeps it.
wrestool -x --raw -t 16 "$exe" >"$work/version.res" 2>/dev/null
[ -s "$work/version.res" ] || fail "no version resource"
strings -el "$work/version.res" >"$work/version.txt"
grep -qx 'Zuzaz' "$work/version.txt" || fail "the version resource names no product: $(cat "$work/version.txt")"
grep -qx "$version" "$work/version.txt" || fail "the version resource has not $version: $(cat "$work/version.txt")"
echo "zuzaz.exe imports only $(tr '\n' ' ' <<<"$imports")and carries its icon and version"
