#!/bin/bash
# The window under XWayland (weston's, its output a window in a private X server): a drag
# on bare screen moves it by the drag, which weston's window manager does for the game.
# weston picks a free display for its X server itself and says which in its log.
#
# usage: xwayland_test.sh <zuzaz>
# shellcheck disable=SC2046 # at gives x and y as two words
set -u
zuzaz=$1
source "$(dirname "$0")/../../tools/xserver.sh"
source "$(dirname "$0")/../../tools/weston.sh"
export SDL_AUDIODRIVER=dummy
unset GDK_SCALE ZUZAZ_SCALE SDL_VIDEODRIVER
fail_logs=$work/weston.log

xserver_screen=1400x1100 start_xserver || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
pixels_w=1200 pixels_h=900
start_weston $pixels_w $pixels_h --shell=desktop-shell.so --xwayland || fail "$weston_failure"
xwayland=""
find_xwayland() { xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log"); [ -n "$xwayland" ]; }
poll 20 find_xwayland || fail "weston's X server did not start"

env -u WAYLAND_DISPLAY DISPLAY="$xwayland" "$zuzaz" 2>"$work/stderr" &
game_pid=$!
# window_at: "<left> <top>" of the game's window on weston's output, the pointer parked
# out of the way; nothing while no window of the game's size shows.
window_at() {
  xdotool mousemove --window "$output" $((pixels_w - 1)) $((pixels_h - 1))
  sleep 0.3
  import -window "$output" "$work/shot.png" &&
    convert "$work/shot.png" -fill black -draw "rectangle $((pixels_w - 100)),$((pixels_h - 100)) $pixels_w,$pixels_h" \
      -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d + | sed -n 's/^632 434 //p'
}
shows_somewhere() { read -r left top <<<"$(window_at)" && [ -n "$top" ]; }
poll 2 shows_somewhere || fail "no window"  # about 20 s: each look takes a third of a second
dx=20 dy=10  # the drag goes the way there is room
((left + 632 + 4 * dx > pixels_w)) && dx=-20
((top + 434 + 4 * dy > pixels_h)) && dy=-10
read -r x y <<<"$(at bare)"
xdotool mousemove --window "$output" $((left + x)) $((top + y)) sleep 0.2
drag_by "$output" $((left + x)) $((top + y)) "$dx" "$dy"
want="$((left + 4 * dx)) $((top + 4 * dy))"
for _ in 1 2 3 4 5 6 7 8 9 10; do
  now=$(window_at)
  [ "$now" = "$want" ] && break
done
[ "$now" = "$want" ] || fail "a drag on bare screen from $left $top moved the window to $now, not $want"
kill -TERM "$game_pid"
game_ends || fail "the game did not end on SIGTERM"
[ "$status" = 0 ] || fail "the game ended with status $status"
echo "xwayland test passed"
