#!/bin/bash
# Without a display the program says why in one line on stderr and exits with status 1.
# usage: no_display_test.sh <zuzaz>
set -u
err=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 20 "$1" 2>&1 >/dev/null)
status=$?
lines=$(printf '%s\n' "$err" | grep -c .)
[ "$status" = 1 ] || { echo "FAIL: status $status, not 1; stderr: $err"; exit 1; }
[ "$lines" = 1 ] || { echo "FAIL: $lines lines on stderr, not 1: $err"; exit 1; }
grep -q '^zuzaz: cannot open a window: ' <<<"$err" || { echo "FAIL: unclear message: $err"; exit 1; }
echo "no display: $err"
