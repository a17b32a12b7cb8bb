#!/bin/bash
# The window on a tiling Wayland compositor (sway, its output a window in a private X
# server, run as an unprivileged user as sway asks): it floats at its size with the
# keyboard focus, a drag on bare screen moves it by exactly the drag and one from START
# does not, a press and release without a move leaves nothing following the pointer, and
# the compositor's close ends the game with status 0.
#
# usage: sway_test.sh <zuzaz> [user (nobody)]
# shellcheck disable=SC2046 # at gives x and y as two words
set -u
zuzaz=$1
user=${2:-nobody}
source "$(dirname "$0")/../../tools/xserver.sh"
export SDL_AUDIODRIVER=dummy
unset GDK_SCALE ZUZAZ_SCALE SDL_VIDEODRIVER
fail_logs=$work/sway.log

id "$user" >/dev/null 2>&1 || fail "no user $user to run sway as"
xserver_screen=1400x1100 start_xserver || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
home=$work/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
printf 'xwayland disable\nfocus_follows_mouse no\nbindsym Mod1+F4 kill\noutput * mode 1280x1000\n' >"$home/config"
# The game as the user runs it: a copy of the program and the cues beside it in a folder
# of its own, since the build may lie where only its owner may enter.
game=$work/game
mkdir -p "$game"
cp "$zuzaz" "$game/" || fail "cannot copy the game for $user"
find "$(dirname "$zuzaz")" -maxdepth 1 -iname '*.wav' -exec cp {} "$game/" \;
chown -R "$user" "$home"
chmod -R a+rX "$game"
chmod 711 "$work"
as_user() { setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups env HOME="$home" XDG_RUNTIME_DIR="$home/runtime" "$@"; }
as_user test -x "$game/$(basename "$zuzaz")" || fail "$user cannot reach $work (TMPDIR=${TMPDIR:-}): the test needs a scratch folder others may enter"

# The pointer waits outside sway's window until it is there (see wayland_test.sh).
xdotool mousemove 1399 1099
as_user WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$home/config" >"$work/sway.log" 2>&1 &
companion_pid=$!
poll 20 test -S "$home/runtime/wayland-1" || fail "sway did not start"
output=""
# sway's output: the one window on the X server (it has no name).
find_output() { output=$(xwininfo -root -children | awk '/^ +0x/ {print $1; exit}'); [ -n "$output" ]; }
poll 20 find_output || fail "sway's output did not show"
swaymsg() { as_user swaymsg -s "$(ls "$home"/runtime/sway-ipc.*.sock)" "$@"; }

as_user env -u DISPLAY WAYLAND_DISPLAY=wayland-1 "$game/$(basename "$zuzaz")" 2>"$work/stderr" &
game_pid=$!
# game: "<type> <x> <y> <width> <height> <focused>" of the game's window in sway's tree.
game() {
  swaymsg -t get_tree | jq -r '.. | objects | select(.app_id? == "invalid.zuzaz.Zuzaz") |
    "\(.type) \(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height) \(.focused)"'
}
read_game() { read -r type left top width height focused <<<"$(game)" && [ -n "${focused:-}" ]; }
# Each look at sway's tree takes a while: a game that ended fails the wait at once.
window_or_end() { read_game || ! kill -0 "$game_pid" 2>/dev/null; }
poll 20 window_or_end
read_game || fail "no window appeared"
[ "$type $width $height" = "floating_con 632 434" ] || fail "the window is a $type of $width x $height, not a floating 632 x 434"
has_focus() { read_game && [ "$focused" = true ]; }
poll 5 has_focus || fail "the window does not have the focus"

# drag <spot>: a press there, four moves of 10, 5 and the release. sway starts a move where
# the pointer is when the game's request arrives: the first move waits for it a while (on a
# busy machine 50 ms was sometimes too short, and the window moved by less than the drag).
drag() {
  drag_by "$output" $((left + $1)) $((top + $2)) 10 5 0.4
  sleep 0.3
}
placed_at() { read_game && [ "$left $top" = "$*" ]; }
was="$left $top"
drag $(at bare)
poll 5 placed_at $((left + 40)) $((top + 20)) || fail "a drag on bare screen from $was moved the window to $left $top"
was="$left $top"
drag $(at title_start)
placed_at "$was" || fail "a drag from START moved the window from $was to $left $top"
xdotool mousemove --window "$output" $((left + 450)) $((top + 250)) sleep 0.1 click 1 sleep 0.3 mousemove_relative -- 30 30
sleep 0.5
placed_at "$was" || fail "the window followed the pointer after a click on bare screen: from $was to $left $top"

swaymsg '[app_id="invalid.zuzaz.Zuzaz"] kill' >/dev/null
game_ends || fail "the compositor's close did not end the game"
[ "$status" = 0 ] || fail "the compositor's close ended the game with status $status"
[ -s "$work/stderr" ] && fail "text on stderr"
echo "sway test passed"
