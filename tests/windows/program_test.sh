#!/bin/bash
# The Windows program from the zip, under Wine on a desktop in a private X server: the
# window of the right size with every screen of a short play equal to the headless
# host's, pixel for pixel, at scale 1 and at scale 2 (Windows set to 192 DPI), a double
# click on START counting once, a drag on the bare screen moving it, the click cue
# through SDL's disk audio driver from the program's own folder, no sound device or no
# cue file at all making one line at most and silence, the red X and Alt+F4 ending it
# with status 0; and --version answering on the standard output.
#
# usage: program_test.sh <zip> <expected_screens> <wine prefix>
set -u
zip=$1
expected_screens=$2
export WINEPREFIX=$3
zuzaz=zuzaz.exe  # from the zip, below
source "$(dirname "$0")/../sdl/desktop.sh"
source "$(dirname "$0")/wine.sh"
trap 'wine_stop; xserver_cleanup' EXIT

program_from_zip "$zip"
for file in click.WAV end.WAV licenses/zuzaz.txt licenses/SDL2.txt licenses/FreeType.txt licenses/libpng.txt \
  licenses/zlib.txt licenses/Liberation-fonts.txt; do
  [ -s "$(dirname "$zuzaz")/$file" ] || fail "the zip has no $file"
done

version=$(cd "$work" && timeout 60 wine "$zuzaz" --version 2>&1 | tr -d '\r')
grep -q '^zuzaz [0-9]' <<<"$version" || fail "--version said: $version"

# The red X (the game's own, at the top right).
red_x() {
  press_on close "$1"
  game_ends || fail "scale $1: the red X did not end the game"
  [ "$status" = 0 ] || fail "scale $1: the red X ended the game with status $status"
}

start_desktop 1920x1080
set_dpi 96

echo "$SECONDS s: the short play at scales 1 and 2"
for scale in 1 2; do
  set_dpi $((96 * scale))
  start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio$scale.raw"
  read -r _ _ width height <<<"$(geometry)"
  [ "$width x $height" = "$((632 * scale)) x $((434 * scale))" ] || fail "scale $scale: the window is $width x $height"
  play_plan "$scale" "scale $scale"
  red_x "$scale"
  # The play's clicks on the figures sounded the click cue.
  [ -s "$work/audio$scale.raw" ] || fail "scale $scale: no sound reached the disk audio driver"
  od -An -v -tx1 "$work/audio$scale.raw" | grep -qv '^\( 00\)*$' || fail "scale $scale: the sound was silence"
done
set_dpi 96

echo "$SECONDS s: a drag on the bare screen, a double click on START"
start_game SDL_AUDIODRIVER=dummy
shows "$work/title.ppm" || fail "title screen"
read -r left top _ _ <<<"$(geometry)"
# shellcheck disable=SC2046 # x and y are two words
xdotool mousemove --window "$window" $(at bare) mousedown 1
for step in 1 2 3 4 5; do
  # shellcheck disable=SC2046
  xdotool mousemove --window "$window" $(at bare) mousemove_relative -- $((step * 10)) $((step * 6))
  sleep 0.1
done
xdotool mouseup 1
moved() {
  read -r new_left new_top _ _ <<<"$(geometry)"
  [ "$new_left,$new_top" != "$left,$top" ]
}
poll 5 moved || fail "a drag on the bare screen did not move the window from $left,$top"
press_on title_start
shows "$work/instructions.ppm" || fail "instructions after START"
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(at instructions_start) click --repeat 2 --delay 60 1
shows "$work/double-start.ppm" 1 297,25,257,33 || fail "the double click on START counted twice"

echo "$SECONDS s: Alt+F4"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" alt+F4
game_ends || fail "Alt+F4 did not end the game"
[ "$status" = 0 ] || fail "Alt+F4 ended the game with status $status"

echo "$SECONDS s: no sound device at all"
# The same play, silent, with one line at most about it.
start_game SDL_AUDIODRIVER=none-such
play_plan 1 "without sound"
red_x 1
[ "$(grep -c . "$work/stderr")" -le 1 ] || fail "more than one line about the missing sound: $(cat "$work/stderr")"
no_device=$(cat "$work/stderr")

echo "$SECONDS s: the click cue's file missing"
rm "$(dirname "$zuzaz")/click.WAV"
start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio-missing.raw"
play_plan 1 "without click.WAV"
red_x 1
[ "$(grep -c . "$work/stderr")" -le 1 ] || fail "more than one line about the missing file: $(cat "$work/stderr")"
grep -q 'click.WAV' "$work/stderr" || fail "the missing click.WAV went unnamed: $(cat "$work/stderr")"
if [ -s "$work/audio-missing.raw" ] && od -An -v -tx1 "$work/audio-missing.raw" | grep -qv '^\( 00\)*$'; then
  fail "without click.WAV something sounded"
fi

echo "without a sound device it said: $no_device; without click.WAV: $(cat "$work/stderr")"
echo "Windows program test passed in $SECONDS s"
