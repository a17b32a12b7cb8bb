# shellcheck shell=bash
# Sourced by the keyboard tests, in Linux's window and in the Windows program under Wine:
# keyboard_play takes the game in $window (started with the pointer off it) from the title
# to a solved puzzle by keys alone, each step showing what the headless host shows after
# the same keys; the instructions after Tab and Return show exactly as after a click on
# START, and Escape ends nothing. Needs $keyboard_screens and the desktop's helpers.
: "${keyboard_screens:?}"

# shellcheck disable=SC2154,SC2317 # work, window, game_pid: the desktop's; has_focus runs through poll
keyboard_play() {
  "$keyboard_screens" "$work" || fail "cannot write the screens of the keyboard play"
  local clock=297,25,257,33  # the running clock's read-out, masked on the play field
  has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
  poll 5 has_focus || fail "the window does not have the focus"
  shows "$work/title.ppm" || fail "title screen"
  xdotool key Tab Return
  shows "$work/instructions.ppm" || fail "the instructions after Tab and Return differ from those after a click"
  local keys name
  while read -r keys name; do
    # shellcheck disable=SC2086 # one word a key
    xdotool key ${keys//,/ }
    shows "$work/$name.ppm" 1 "$clock" || fail "after the keys $keys ($name)"
  done <"$work/keys.txt"
  xdotool key Escape
  sleep 0.3
  kill -0 "$game_pid" 2>/dev/null || fail "Escape ended the game"
}
