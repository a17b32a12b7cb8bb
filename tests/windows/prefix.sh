#!/bin/bash
# Makes the run's Wine prefix afresh (the Windows tests share it, one after another).
#
# usage: prefix.sh <prefix folder>
set -u
export WINEPREFIX=$1
source "$(dirname "$0")/wine.sh"
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
unset DISPLAY WAYLAND_DISPLAY
start=$SECONDS
timeout 180 wineboot -i >"$WINEPREFIX.log" 2>&1 || { echo "FAIL: wineboot -i"; tail -20 "$WINEPREFIX.log"; exit 1; }
wine_stop
[ -d "$WINEPREFIX/drive_c/windows" ] || { echo "FAIL: no prefix in $WINEPREFIX"; exit 1; }
echo "the Wine prefix is ready in $((SECONDS - start)) s"
