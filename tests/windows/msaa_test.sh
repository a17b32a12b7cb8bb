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

unzip -q "$zip" -d "$work/zip" || fail "cannot unzip $zip"
zuzaz=$(echo "$work"/zip/*/zuzaz.exe)
[ -f "$zuzaz" ] || fail "no zuzaz.exe in the zip"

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

start_desktop 1280x1024
set_dpi 96
xdotool mousemove 0 0
start_game
shows "$work/title.ppm" || fail "title screen"
tree=$(ask tree)
echo "$tree"
