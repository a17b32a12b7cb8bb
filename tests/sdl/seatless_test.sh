#!/bin/bash
# The game under a Wayland compositor that offers no seat yet (no keyboard or pointer:
# weston's headless backend, as a kiosk started before its input devices): it never
# crashes there. It opens its window on X where DISPLAY names a server (XWayland; a
# private X server here), and else says why in one line and ends with status 1.
#
# usage: seatless_test.sh <zuzaz> <expected_screens>
set -u
zuzaz=$1
expected_screens=$2
source "$(dirname "$0")/../../tools/xserver.sh"
source "$(dirname "$0")/../../tools/weston.sh"
export SDL_AUDIODRIVER=dummy
unset GDK_SCALE ZUZAZ_SCALE SDL_VIDEODRIVER
fail_logs=$work/weston.log

"$expected_screens" "$work" || fail "cannot write the expected screens"
start_xserver || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
xserver=$DISPLAY
# No X11 backend here: weston's headless one, without the shared settings.
weston --backend=headless-backend.so --shell=kiosk-shell.so --no-config --socket="$weston_socket" >"$work/weston.log" 2>&1 &
companion_pid=$!
poll 20 test -S "$XDG_RUNTIME_DIR/$weston_socket" || fail "weston did not start"

# "<DISPLAY> <SDL_VIDEODRIVER> <outcome>": DISPLAY none (unset), dead (no server there)
# or the X server; the driver - for unset; the outcome a window on the X server, or a
# refusal in one line with status 1.
while read -r display driver outcome; do
  case="DISPLAY $display, SDL_VIDEODRIVER $driver"
  echo "$SECONDS s: $case"
  vars=(WAYLAND_DISPLAY="$weston_socket")
  case $display in
    none) vars=(-u DISPLAY "${vars[@]}") ;;
    dead) vars+=(DISPLAY=:4093) ;;
    xserver) vars+=(DISPLAY="$xserver") ;;
  esac
  [ "$driver" = - ] || vars+=(SDL_VIDEODRIVER="$driver")
  env "${vars[@]}" "$zuzaz" 2>"$work/stderr" &
  game_pid=$!
  if [ "$outcome" = refused ]; then
    game_ends || fail "$case: the game neither ended nor opened a window"
    [ "$status" = 1 ] || fail "$case: ended with status $status, not 1"
    lines=$(grep -c . "$work/stderr")
    [ "$lines" = 1 ] || fail "$case: $lines lines on stderr, not 1"
    grep -q '^zuzaz: cannot open a window: ' "$work/stderr" || fail "$case: an unclear message"
    echo "  $(cat "$work/stderr")"
  else
    wait_window || fail "$case: no window on the X server"
    shows "$work/title.ppm" || fail "$case: title screen"
    kill -TERM "$game_pid"
    game_ends || fail "$case: the game did not end on SIGTERM"
    [ "$status" = 0 ] || fail "$case: ended with status $status"
    [ -s "$work/stderr" ] && fail "$case: text on stderr"
  fi
done <<'CASES'
none - refused
none wayland refused
dead - refused
xserver wayland window
CASES
echo "seatless test passed"
