#!/bin/bash
# The Windows installer under Wine: a silent install puts the game in Program Files with
# a Start-menu entry and an entry among the installed programs; the game starts from the
# Start-menu folder and shows its title; a silent uninstall leaves nothing behind.
#
# usage: installer_test.sh <setup.exe> <expected_screens> <wine prefix>
set -u
setup=$1
expected_screens=$2
export WINEPREFIX=$3
export zuzaz=zuzaz.exe expected_screens  # for desktop.sh
source "$(dirname "$0")/../sdl/desktop.sh"
source "$(dirname "$0")/wine.sh"
trap 'wine_stop; xserver_cleanup' EXIT
export SDL_AUDIODRIVER=dummy

drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Zuzaz"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zuzaz"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zuzaz'
# What the prefix holds outside its own Windows folder and the users' temporary files.
files() {
  (cd "$drive_c" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o -path './users/*/AppData/Local/Temp' \
    -prune -o -print | sort)
}

start_desktop 1280x1024
[ -e "$installed" ] && fail "the prefix has the game installed already: make it afresh (prefix.sh)"
files >"$work/before.txt"

echo "$SECONDS s: silent install"
timeout 120 wine "$setup" /S || fail "the silent install failed"
for file in zuzaz.exe click.WAV end.WAV uninstall.exe licenses/zuzaz.txt licenses/SDL2.txt; do
  [ -s "$installed/$file" ] || fail "the install has no $file"
done
[ -f "$menu/Zuzaz.lnk" ] || fail "no Start-menu entry"
wine_reg query "$key" /v UninstallString || fail "not among the installed programs"

echo "$SECONDS s: the game from the Start menu"
# start returns at once; the window shows the game started.
timeout 60 wine start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Zuzaz\Zuzaz.lnk' ||
  fail "cannot start the Start-menu entry"
find_window() {
  window=$(xdotool search --onlyvisible --class zuzaz.exe 2>/dev/null | head -1)
  [ -n "$window" ]
}
poll 30 find_window || fail "no window from the Start-menu entry"
shows "$work/title.ppm" || fail "the installed game's title screen"
# Into the play field, whose red X ends the game.
press_on title_start
shows "$work/instructions.ppm" || fail "the installed game's instructions"
press_on instructions_start
sleep 0.3
press_on close
gone() { ! xdotool search --class zuzaz.exe >/dev/null 2>&1; }
poll 20 gone || fail "the red X did not end the installed game"

echo "$SECONDS s: silent uninstall"
# The uninstaller copies itself away to delete itself, and returns before its copy ends.
timeout 60 wine 'C:\Program Files\Zuzaz\uninstall.exe' /S || fail "the silent uninstall failed"
uninstalled() { [ ! -e "$installed" ] && [ ! -e "$menu" ]; }
poll 30 uninstalled || fail "the uninstall left $(find "$installed" "$menu" 2>/dev/null | head -5)"
wine_reg query "$key" && fail "still among the installed programs"
wine_stop
files >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >"$work/left.txt" || fail "the uninstall left: $(cat "$work/left.txt")"

echo "Windows installer test passed in $SECONDS s"
