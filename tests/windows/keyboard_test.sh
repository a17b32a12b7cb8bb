#!/bin/bash
# The Windows program from the zip, under Wine on a desktop in a private X server, played
# by keys alone from the title to a solved puzzle (see tests/sdl/keyboard_play.sh), the
# pointer off the window throughout.
#
# usage: keyboard_test.sh <zip> <expected_screens> <keyboard_screens> <wine prefix>
set -u
zip=$1
expected_screens=$2
keyboard_screens=$3
export WINEPREFIX=$4
zuzaz=zuzaz.exe  # from the zip, below
source "$(dirname "$0")/../sdl/desktop.sh"
source "$(dirname "$0")/../sdl/keyboard_play.sh"
source "$(dirname "$0")/wine.sh"
trap 'wine_stop; xserver_cleanup' EXIT

program_from_zip "$zip"

start_desktop 1280x1024
set_dpi 96
xdotool mousemove 0 0
# shellcheck disable=SC2119 # nothing added to its environment
start_game
keyboard_play
wine_stop
echo "Windows keyboard test passed in $SECONDS s"
