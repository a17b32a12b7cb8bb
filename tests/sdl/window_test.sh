#!/bin/bash
# The real program in a private X server: the window's size, place and properties, what
# it shows after start-up and after a click (against the headless host's screens), keys
# doing nothing, the red X and the close command ending it with status 0.
#
# usage: window_test.sh <zuzaz> <expected_screens>
set -u
zuzaz=$1
expected_screens=$2

source "$(dirname "$0")/../../tools/xserver.sh"

"$expected_screens" "$work" || fail "cannot write the expected screens"

# A server of our own; it names its display once it takes connections.
start_xserver || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export SDL_AUDIODRIVER=dummy
# A window manager would own this atom; SDL only marks a window borderless when it exists.
# (The server runs with -noreset, so it keeps it when this client leaves.)
xprop -root -f _MOTIF_WM_HINTS 32c -set _MOTIF_WM_HINTS 0 || fail "cannot reach the X server"

start_game() {
  "$zuzaz" 2>"$work/stderr" &
  game_pid=$!
  wait_window || fail "no window appeared"
}

# ---- size, place and properties ----
start_game
info=$(xwininfo -id "$window")
root=$(xwininfo -root)
width=$(awk '/Width:/ {print $2}' <<<"$info")
height=$(awk '/Height:/ {print $2}' <<<"$info")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
screen_w=$(awk '/Width:/ {print $2}' <<<"$root")
screen_h=$(awk '/Height:/ {print $2}' <<<"$root")
[ "$width x $height" = "632 x 434" ] || fail "window is $width x $height, not 632 x 434"
[ "$left,$top" = "$(((screen_w - 632) / 2)),$(((screen_h - 434) / 2))" ] || fail "window at $left,$top is not centred"

props=$(xprop -id "$window")
grep -q '^_NET_WM_STATE(ATOM) = .*_NET_WM_STATE_SKIP_TASKBAR' <<<"$props" || fail "window has a taskbar button: $props"
grep -Eq '^_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = 0x2, 0x0, 0x0' <<<"$props" || fail "window asks for decorations"
grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$props" || fail "window has no icon"

# ---- what it shows; keys do nothing ----
xdotool mousemove --window "$window" 5 5
shows "$work/title.ppm" || fail "title screen"
xdotool key Escape Return space q alt+F4
sleep 0.3
kill -0 "$game_pid" 2>/dev/null || fail "a key ended the game"
shows "$work/title.ppm" || fail "a key changed the title screen"

press_on title_start
shows "$work/instructions.ppm" || fail "instructions after START"

# ---- START into the play field, then the red X ----
press_on instructions_start
sleep 0.3
press_on close
game_ends || fail "the red X did not end the game"
[ "$status" = 0 ] || fail "the red X ended the game with status $status"

# ---- the close command (SDL_QUIT; a signal takes the same way as the window manager's close) ----
start_game
kill -TERM "$game_pid"
game_ends || fail "the close command did not end the game"
[ "$status" = 0 ] || fail "the close command ended the game with status $status"

echo "window test passed"
