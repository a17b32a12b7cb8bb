#!/bin/bash
# The real window played by keys alone on a desktop (openbox): see keyboard_play.sh. The
# pointer stays off the window throughout.
#
# usage: keyboard_test.sh <zuzaz> <expected_screens> <keyboard_screens>
set -u
zuzaz=$1
expected_screens=$2
keyboard_screens=$3
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/keyboard_play.sh"

start_desktop 1280x1024 openbox
xdotool mousemove 0 0
start_game
keyboard_play
stop_game
echo "keyboard test passed"
