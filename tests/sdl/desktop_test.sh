#!/bin/bash
# The window on a desktop with a real window manager (openbox, or the one named, i3): it
# keeps its size (a tiling manager floats it), carries the launcher's startup id and has
# the keyboard focus once it opens;
# the manager's close key ends it with status 0; a drag on bare screen moves it by
# exactly the drag's distance, one that starts on a hotspot does not, and a press and
# release without a move does nothing; destroyed from outside it ends with status 0 and
# nothing on stderr; the second click of a double click is no click, and two slower
# clicks are two.
#
# usage: desktop_test.sh <zuzaz> <expected_screens> [window manager]
# shellcheck disable=SC2046 # at gives x and y as two words
set -u
zuzaz=$1
expected_screens=$2
source "$(dirname "$0")/desktop.sh"

start_desktop 1280x1024 "${3:-openbox}"
clock=297,25,257,33  # the running clock's read-out, masked on the play field

# ---- focus, the launcher's startup id, and the close key on the title ----
start_game DESKTOP_STARTUP_ID=zuzaz-launch-1
[ "$(xprop -id "$window" _NET_STARTUP_ID)" = '_NET_STARTUP_ID(UTF8_STRING) = "zuzaz-launch-1"' ] ||
  fail "the window does not carry the launcher's startup id: $(xprop -id "$window" _NET_STARTUP_ID)"
read -r _ _ width height <<<"$(geometry)"
[ "$width x $height" = "632 x 434" ] || fail "the window is $width x $height, not 632 x 434 (tiled?)"
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
poll 5 has_focus || fail "the window does not have the focus (the focus is on $(xdotool getwindowfocus))"
shows "$work/title.ppm" || fail "title screen"
xdotool key alt+F4
game_ends || fail "Alt+F4 did not end the game"
[ "$status" = 0 ] || fail "Alt+F4 ended the game with status $status"

# ---- dragging ----
start_game
xdotool mousemove --window "$window" 5 5
shows "$work/title.ppm" || fail "title screen"
read -r left top _ <<<"$(geometry)"
# drag <from x> <from y>: a press there, four moves of 10, 5 and the release.
drag() { drag_by "$window" "$1" "$2" 10 5; }
placed_at() { [ "$(geometry | cut -d' ' -f1,2)" = "$1 $2" ]; }
drag $(at bare)
poll 5 placed_at $((left + 40)) $((top + 20)) || fail "a drag on bare screen from $left,$top moved the window to $(geometry)"
left=$((left + 40)) top=$((top + 20))
drag $(at title_start)
sleep 0.5
placed_at "$left" "$top" || fail "a drag from START moved the window from $left,$top to $(geometry)"
# A press and release without a move: nothing happens, and the pointer then moves the
# cursor alone, while the game still follows it (START is tinted under it).
press_on bare
sleep 0.3
xdotool mousemove_relative -- 30 30
sleep 0.5
placed_at "$left" "$top" || fail "the window followed the pointer after a click on bare screen: $(geometry)"
xdotool mousemove --window "$window" $(at title_start)
shows "$work/title-start.ppm" || fail "START is not tinted under the pointer after the drags"

# ---- destroyed from outside ----
xdotool windowclose "$window"
game_ends || fail "the game did not end when its window was destroyed"
[ "$status" = 0 ] || fail "the destroyed window ended the game with status $status"
[ -s "$work/stderr" ] && fail "the destroyed window left text on stderr"

# ---- double clicks: "<picture> <START, or the hull> <ms between the clicks>" ----
while read -r picture target delay; do
  start_game
  press_on title_start
  shows "$work/instructions.ppm" || fail "$picture: no instructions"
  if [ "$target" = hull ]; then
    press_on instructions_start
    shows "$work/step3-dealt.ppm" 1 "$clock" || fail "$picture: not dealt"
    xdotool mousemove --window "$window" $(at hull)
  else
    xdotool mousemove --window "$window" $(at instructions_start)
  fi
  xdotool click --repeat 2 --delay "$delay" 1
  sleep 1.5  # a crossing set off would be over
  shows "$work/$picture.ppm" 1 "$clock" || fail "$picture: two clicks $delay ms apart on $target"
  stop_game
done <<'CASES'
double-start start 80
slow-start start 650
slow-hull hull 650
CASES

echo "desktop test passed"
