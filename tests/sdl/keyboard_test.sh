#!/bin/bash
# The real window played by keys alone on a desktop (openbox): Tab and Return take the
# title to the instructions, which then show exactly as after a click on START, and on
# to a solved puzzle, each step showing what the headless host shows after the same keys.
# The pointer stays off the window throughout.
#
# usage: keyboard_test.sh <zuzaz> <expected_screens> <keyboard_screens>
set -u
zuzaz=$1
expected_screens=$2
keyboard_screens=$3
source "$(dirname "$0")/desktop.sh"

start_desktop 1280x1024 openbox
"$keyboard_screens" "$work" || fail "cannot write the screens of the keyboard play"
clock=297,25,257,33  # the running clock's read-out, masked on the play field

xdotool mousemove 0 0
start_game
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
poll 5 has_focus || fail "the window does not have the focus"
shows "$work/title.ppm" || fail "title screen"
xdotool key Tab Return
shows "$work/instructions.ppm" || fail "the instructions after Tab and Return differ from those after a click"
while read -r keys name; do
  # shellcheck disable=SC2086 # one word a key
  xdotool key ${keys//,/ }
  shows "$work/$name.ppm" 1 "$clock" || fail "after the keys $keys ($name)"
done <"$work/keys.txt"
xdotool key Escape
sleep 0.3
kill -0 "$game_pid" 2>/dev/null || fail "Escape ended the game"
stop_game
echo "keyboard test passed"
