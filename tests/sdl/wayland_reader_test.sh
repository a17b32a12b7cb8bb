#!/bin/bash
# The window as a native Wayland client (weston, its screen a window in a private X
# server, no XWayland) read by a screen reader's client (AT-SPI, reader_client.py): its
# tree on each screen, Tab's focus events, and a whole game played by the client's
# clicks, each bringing its news. Wayland tells no window's place on the screen, so the
# places and the pictures are left out. Runs in a session bus of its own, HOME and the
# XDG folders in the scratch folder.
#
# usage: wayland_reader_test.sh <zuzaz> <reader_screens>
set -u
source "$(dirname "$0")/own_bus.sh"
zuzaz=$1
reader_screens=$2
source "$(dirname "$0")/../../tools/xserver.sh"
source "$(dirname "$0")/reader_session.sh"
source "$(dirname "$0")/../../tools/weston.sh"
export SDL_AUDIODRIVER=dummy
unset GDK_SCALE ZUZAZ_SCALE SDL_VIDEODRIVER
fail_logs=$work/weston.log

"$reader_screens" "$work" || fail "cannot write the screens of the play by clicks"
xserver_screen=1000x700 start_xserver || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
start_weston 960 660 --shell=kiosk-shell.so || fail "$weston_failure"
# Keys go to the X window under the pointer (no window manager): weston's output, in its
# corner, off the game's window that the kiosk shell centres.
xdotool mousemove --window "$output" 959 659

env -u DISPLAY WAYLAND_DISPLAY="$weston_socket" "$zuzaz" 2>"$work/stderr" &
game_pid=$!
timeout 120 /usr/bin/python3 "$(dirname "$0")/reader_client.py" "$work" - || fail "the screen reader's client"
grep -v "^$" "$work/stderr" && fail "the game said something on stderr"
kill -TERM "$game_pid"
game_ends || fail "the game did not end on SIGTERM"
[ "$status" = 0 ] || fail "the game ended with status $status"
echo "Wayland screen reader test passed"
