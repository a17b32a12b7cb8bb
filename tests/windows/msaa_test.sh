#!/bin/bash
# The Windows program from the zip, under Wine, as a screen reader sees it through MSAA (a
# small client, msaa_client.exe): the tree of the title and of the play field with their
# names, roles, states and places; the focus event moving along the buttons on Tab; and a
# click on START through the default action showing the instructions, as the headless host
# shows them; the loading of a figure read out as the focused button's new description.
#
# usage: msaa_test.sh <zip> <msaa_client.exe> <expected_screens> <wine prefix>
set -u
zip=$1
client=$2
expected_screens=$3
export WINEPREFIX=$4
zuzaz=zuzaz.exe  # from the zip, below
source "$(dirname "$0")/../sdl/desktop.sh"
source "$(dirname "$0")/wine.sh"
trap 'wine_stop; xserver_cleanup' EXIT

program_from_zip "$zip"

# The client and its hook library, which writes events.txt beside itself.
mkdir "$work/client"
cp "$client" "$(dirname "$client")/msaa_hook.dll" "$work/client/" || fail "no msaa_hook.dll beside $client"
client=$work/client/$(basename "$client")
# UI Automation's notifications, which Wine 8 lacks: a stand-in beside the game for the
# first run (it writes notifications.txt beside itself); the second runs on Wine's own.
game_folder=$(dirname "$zuzaz")
cp "$(dirname "$2")/uiautomationcore.dll" "$game_folder/" || fail "no uiautomationcore.dll beside $2"
notified() {
  poll 10 grep -qxF "notification 2 2 zuzaz \"$1\"" "$game_folder/notifications.txt" ||
    fail "no notification said: $1
it was told:
$(cat "$game_folder/notifications.txt" 2>/dev/null)"
}

# ask <arguments...>: the client's answer, without Windows' line ends.
ask() {
  timeout 60 wine "$client" "$@" 2>>"$work/client.err" | tr -d '\r'
}
# same <what> <expected> <got>
same() {
  [ "$2" = "$3" ] || fail "$1: expected
$2
got
$3"
}

# watch <seconds>: the client's events into $work/client/events.txt from now on, for that long.
watch() {
  : >"$work/client/events.txt"
  : >"$work/watching"
  (timeout 200 wine "$client" watch "$1" >"$work/watching" 2>>"$work/client.err") &
  poll 30 grep -q watching "$work/watching" || fail "the client does not watch: $(cat "$work/client.err")"
}
# heard <line>: the client saw an event that gave this line.
heard() {
  poll 10 grep -qxF "$1" "$work/client/events.txt" || fail "no event gave: $1
it heard:
$(cat "$work/client/events.txt")"
}

start_desktop 1280x1024
set_dpi 96
xdotool mousemove 0 0
start_game WINEDLLOVERRIDES="$WINEDLLOVERRIDES;uiautomationcore=n"
shows "$work/title.ppm" || fail "title screen"
echo "$SECONDS s: the title's tree"
same "the title's tree" 'client "Zuzaz" focusable focused 0,0 632x434
  pane "The title screen" 0,0 632x434
    button "START" focusable 136,208 73x33
    button "High Scores" focusable 104,248 137x33
    button "more games" focusable 96,288 153x33' "$(ask tree)"

echo "$SECONDS s: the focus on Tab"
watch 150
xdotool key Tab
heard 'focus button "START" focused'
xdotool key Tab
heard 'focus button "High Scores" focused'
xdotool key shift+Tab
start_again() { [ "$(grep -c '^focus button "START"' "$work/client/events.txt")" = 2 ]; }
poll 10 start_again ||
  fail "Shift+Tab did not bring the focus back to START: $(cat "$work/client/events.txt")"
same "the tree with START focused" '    button "START" focusable focused 136,208 73x33' "$(ask tree | grep START)"

echo "$SECONDS s: START pressed by the client"
same "the press" 'pressed "START"' "$(ask press START)"
shows "$work/instructions.ppm" || fail "the instructions after the client's press on START"
heard 'description "The instructions: carry the wolf, the sheep and the cabbage across the river in the boat, one at a time. Left without the man, the wolf eats the sheep and the sheep eats the cabbage."'
same "the instructions' tree" 'client "Zuzaz" focusable focused 0,0 632x434
  pane "The instructions" 0,0 632x434
    button "START" focusable 280,312 73x25' "$(ask tree)"
ask press START >/dev/null
heard 'description "A new game. On the left bank: nobody. On the right bank: the man, the wolf, the sheep and the cabbage."'
same "the play field's tree" 'client "Zuzaz" focusable focused 0,0 632x434
  pane "The river" 0,0 632x434
    button "end the game" focusable 617,1 15x25
    button "wolf, on the right bank" focusable 529,193 81x89
    button "boat with the man, on the right bank" focusable 457,241 49x89
    button "sheep, on the right bank" focusable 529,289 81x65
    button "hull of the boat, on the right bank" focusable 305,305 153x25
    button "cabbage, on the right bank" focusable 545,361 57x41' "$(ask tree)"
echo "$SECONDS s: the sheep loaded by the client"
ask press "sheep, on the right bank" >/dev/null
heard 'description "The sheep is in the boat."'
ask tree | grep -qxF '    button "unload the sheep" focusable 329,233 81x73' || fail "no button unloads the sheep"
notified "The sheep is in the boat."
# Each sentence once, each time with the window's provider, which is let go again.
told=$(grep -c '^notification' "$game_folder/notifications.txt")
same "notifications" "3 3 3" "$told $(grep -c '^notification 2 2 zuzaz "' "$game_folder/notifications.txt") \
$(grep -c '^released$' "$game_folder/notifications.txt")"
wine_stop
rm "$game_folder/uiautomationcore.dll"

echo "$SECONDS s: the places at scale 2"
set_dpi 192
# shellcheck disable=SC2119 # nothing added to its environment
start_game
shows "$work/title.ppm" 2 || fail "title screen at scale 2"
same "START at scale 2" '    button "START" focusable 272,416 146x66' "$(ask tree | grep START)"
wine_stop
set_dpi 96  # the prefix as the next test expects it
echo "Windows screen reader test passed in $SECONDS s"
