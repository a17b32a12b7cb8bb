#!/bin/bash
# The game as the package installs it, never installed on this machine: the .deb unpacked
# into a scratch folder, the program started through its games/ entry from a working
# directory elsewhere, in a private X server with SDL's disk audio driver. Its window must
# open on the title screen with the game's class and its icon at several sizes, and
# loading a passenger must play the click cue, read from beside the real executable.
#
# usage: package_run.sh <zuzaz .deb> <expected_e2e> <application id>
set -u
deb=$1
expected=$2
app_id=$3

source "$(dirname "$0")/../../tools/xserver.sh"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "cannot unpack $deb"
"$expected" "$work" || fail "cannot write the expected pictures"
mkdir "$work/elsewhere"
cd "$work/elsewhere" || fail "no working directory"

start_xserver || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
# The game opens the sound device only around its cues, and SDL starts the disk driver's
# file afresh at each opening: the device writes into a pipe that keeps every opening.
audio="$work/audio.raw"
exec 3> >(exec cat >"$audio")
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/fd/3 "$root/usr/games/zuzaz" 2>"$work/stderr" &
game_pid=$!
exec 3>&-
wait_window || fail "no window appeared"

# ---- what the desktop sees of the window ----
props=$(xprop -id "$window" WM_CLASS)
[ "$props" = "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ] || fail "the window's class is not $app_id: $props"
# _NET_WM_ICON holds width, height and pixels of each picture in turn.
icon_sizes=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n' |
  awk 'skip > 0 { skip--; next } w == "" { w = $1; next } { print w "x" $1; skip = w * $1; w = "" }' | tr '\n' ' ')
for size in 16x16 32x32 48x48 64x64; do
  grep -qw "$size" <<<"$icon_sizes" || fail "the window icon has no $size picture (it has: $icon_sizes)"
done

# ---- the title screen, then through both STARTs to a deal, and a passenger loaded ----
step() { awk -v name="$1" '$4 ~ "-" name "$" { print $2, $3; exit }' "$work/plan.txt"; }
title=$(find "$work" -maxdepth 1 -name '*-title.ppm' | head -1)
xdotool mousemove --window "$window" 5 5
shows "$title" || fail "the window does not show the title screen"

size() { stat -c %s "$audio"; }
read -r x y <<<"$(step instructions)"
xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 0.5
read -r x y <<<"$(step dealt)"
xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 0.5
read -r x y <<<"$(step load-sheep)"
xdotool mousemove --window "$window" "$x" "$y"
sleep 0.3
from=$(size)
[ "$from" = 0 ] || fail "the sound device opened before the load ($from bytes written)"
xdotool click 1
# A third of a second of sound after the click; the click cue is 60 ms long.
want=$((from + 176400 / 3))
heard_enough() { (($(size) >= want)); }
poll 10 heard_enough || fail "no sound after the load (the cues lie in $root/usr/lib/games/zuzaz)"
read -r first last <<<"$("$expected" --burst "$audio" "$from" "$(size)")"
[ "$first" != none ] || fail "no click cue after the load (the cues lie in $root/usr/lib/games/zuzaz)"
((last - first < 300)) || fail "the sound after the load is not a click: $first to $last ms"
echo "the click cue played $first ms after the load"

# ---- the red X ends it ----
read -r x y <<<"$(awk '$1 == "close" { print $2, $3 }' "$work/plan.txt")"
xdotool mousemove --window "$window" "$x" "$y" click 1
ended() { ! kill -0 "$game_pid" 2>/dev/null; }
poll 10 ended || fail "the red X did not end the game"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" = 0 ] || fail "the game ended with status $status"
echo "the unpacked game ran from its games/ entry"
