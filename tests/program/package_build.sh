#!/bin/bash
# Builds the Debian package as a maintainer would -- a Release build folder of its own and
# `cpack -G DEB` -- and checks it: the control fields, lintian, every file the installed
# game needs and nothing else, the desktop entry, the AppStream metadata, the manual page
# and each icon at its declared size. The package is left in the build folder for
# package_run.sh; it is never installed here.
#
# usage: package_build.sh <source folder> <package build folder> <application id> <version>
set -u
src=$1
build=$2
app_id=$3
version=$4
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
stop() {
  echo "FAIL: $*"
  exit 1
}

mkdir -p "$build"
rm -f "$build"/zuzaz_*.deb
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZUZAZ_TESTS=OFF -DZUZAZ_BENCH=OFF -DZUZAZ_TOOLS=OFF \
  >"$build/configure.log" 2>&1 || stop "configure failed: $(tail -20 "$build/configure.log")"
cmake --build "$build" -j"$(nproc)" >"$build/build.log" 2>&1 || stop "build failed: $(tail -30 "$build/build.log")"
(cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1 || stop "cpack failed: $(tail -30 "$build/cpack.log")"
arch=$(dpkg --print-architecture)
deb="$build/zuzaz_${version}_$arch.deb"
[ -f "$deb" ] || stop "no $(basename "$deb"): $(ls "$build"/*.deb 2>/dev/null)"
echo "built $(basename "$deb")"

# ---- control fields ----
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zuzaz ] || fail "package name: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ "$(field Description | wc -l)" -ge 3 ] || fail "no long description: $(field Description)"
# Computed by dpkg-shlibdeps from what the program links, with versions.
depends=$(field Depends)
for library in libc6 libsdl2-2.0-0 libpng16-16; do
  grep -Eq "(^|, )$library \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# ---- lintian: no error, no warning ----
lintian --fail-on error,warning --info "$deb" >"$build/lintian.log" 2>&1 ||
  fail "lintian: $(grep -v 'running with root privileges' "$build/lintian.log")"
grep -E '^[EWI]: ' "$build/lintian.log"

# ---- the files: exactly these ----
root="$build/root"
rm -rf "$root"
dpkg-deb -x "$deb" "$root" || stop "cannot unpack the package"
expected=(
  usr/games/zuzaz
  usr/lib/games/zuzaz/zuzaz usr/lib/games/zuzaz/click.WAV usr/lib/games/zuzaz/end.WAV
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/man/man6/zuzaz.6.gz
  usr/share/doc/zuzaz/copyright usr/share/doc/zuzaz/changelog.gz
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  "usr/share/icons/hicolor/symbolic/apps/$app_id-symbolic.svg"
)
sizes=(16 24 32 48 64 128 256)
for n in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${n}x$n/apps/$app_id.png"); done
(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort) >"$build/files.txt"
printf '%s\n' "${expected[@]}" | sort >"$build/files.expected"
diff "$build/files.expected" "$build/files.txt" >"$build/files.diff" ||
  fail "the package's files differ from the layout (< missing, > unexpected): $(cat "$build/files.diff")"

# The command is a relative link to the real program, which lies beside its cues.
[ -L "$root/usr/games/zuzaz" ] || fail "usr/games/zuzaz is not a link"
[ "$(readlink -f "$root/usr/games/zuzaz")" = "$(readlink -f "$root/usr/lib/games/zuzaz/zuzaz")" ] ||
  fail "usr/games/zuzaz points at $(readlink "$root/usr/games/zuzaz")"
[ -x "$root/usr/lib/games/zuzaz/zuzaz" ] || fail "the program is not executable"

# ---- desktop entry and AppStream metadata, and that they agree with each other ----
desktop="$root/usr/share/applications/$app_id.desktop"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >"$build/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$build/appstream.log")"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = /usr/games/zuzaz ] || fail "the desktop entry runs $(entry Exec)"
[ "$(entry Icon)" = "$app_id" ] || fail "the desktop entry's icon is $(entry Icon)"
[ "$(entry StartupWMClass)" = "$app_id" ] || fail "the desktop entry's window class is $(entry StartupWMClass)"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo lists no release $version"

# ---- the manual page ----
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/zuzaz.6.gz" 2>&1 >"$build/man.txt")
[ -z "$warnings" ] || fail "man --warnings: $warnings"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES; do
  grep -q "^$section" "$build/man.txt" || fail "the manual page has no $section section"
done
grep -q -- '--version' "$build/man.txt" || fail "the manual page does not describe --version"

# ---- every icon at its declared size ----
for n in "${sizes[@]}"; do
  png="$root/usr/share/icons/hicolor/${n}x$n/apps/$app_id.png"
  [ -f "$png" ] || continue
  got=$(identify -format '%wx%h %[channels]' "$png" 2>&1)
  [[ "$got" == "${n}x$n srgba"* ]] || fail "the ${n}x$n icon is $got"
done
svg_size() { grep -o '<svg [^>]*>' "$1" | grep -o "width=\"[^\"]*\" height=\"[^\"]*\""; }
[ "$(svg_size "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg")" = 'width="256px" height="256px"' ] ||
  fail "the scalable icon is not 256 px square"
[ "$(svg_size "$root/usr/share/icons/hicolor/symbolic/apps/$app_id-symbolic.svg")" = 'width="16px" height="16px"' ] ||
  fail "the symbolic icon is not 16 px square"

[ "$failures" = 0 ] || exit 1
echo "package test passed"
