#!/bin/bash
# shellcheck disable=SC1091,SC2154,SC2046 # tools/xserver.sh sets work; at gives x and y as two words
# The Wayland compositor's CPU while the game idles on the play field, against the same
# compositor showing the floor (zuzaz_floor B: a 50 ms timer that presents a 60 x 20
# rectangle and a second one out of phase that draws nothing, as the play field wakes):
# weston, nested in a private X server with its software renderer, the game and the
# floor run alternately, <pairs> times <seconds> each.
#
# usage: wayland_idle.sh <zuzaz> <zuzaz_floor> [pairs (3)] [seconds (10)]
# Prints "weston_cpu_ratio <game / floor>" and each run's "<label> <weston ns/s>".
set -u
zuzaz=${1:?usage: wayland_idle.sh <zuzaz> <zuzaz_floor> [pairs] [seconds]}
floor=${2:?usage: wayland_idle.sh <zuzaz> <zuzaz_floor> [pairs] [seconds]}
pairs=${3:-3}
seconds=${4:-10}

source "$(dirname "$0")/../../tools/xserver.sh"
source "$(dirname "$0")/../../tools/weston.sh"
die() { echo "wayland_idle: $*" >&2; exit 2; }
export SDL_AUDIODRIVER=dummy
unset GDK_SCALE ZUZAZ_SCALE SDL_VIDEODRIVER
xserver_screen=1400x1100 start_xserver || die "Xvfb did not start"
output_w=1000 output_h=700
start_weston $output_w $output_h --shell=kiosk-shell.so || die "$weston_failure"
# The kiosk shell centres the 632 x 434 window.
left=$(((output_w - 632) / 2)) top=$(((output_h - 434) / 2))
press() {  # press <spot>
  local x y
  read -r x y <<<"$(at "$1")"
  xdotool mousemove --window "$output" $((left + x)) $((top + y)) sleep 0.1 click 1
  sleep 0.5
}

weston_ns() {  # run time of every thread of weston so far
  local total=0 run t
  for t in /proc/"$companion_pid"/task/*; do
    read -r run _ <"$t/schedstat" && total=$((total + run))
  done
  echo "$total"
}
measure() {  # measure <label>: appends "<label> <weston ns per s>" to $work/runs
  sleep 1
  local c0 c1 t0 t1
  c0=$(weston_ns) t0=$(date +%s%N)
  sleep "$seconds"
  c1=$(weston_ns) t1=$(date +%s%N)
  echo "$1 $(((c1 - c0) * 1000000000 / (t1 - t0)))" >>"$work/runs"
}
stop() {
  kill -TERM "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
  sleep 0.5
}
: >"$work/runs"
for ((p = 0; p < pairs; ++p)); do
  env -u DISPLAY WAYLAND_DISPLAY="$weston_socket" "$zuzaz" 2>"$work/stderr" &
  game_pid=$!
  sleep 2
  press title_start
  press instructions_start
  read -r x y <<<"$(at sky)"
  xdotool mousemove --window "$output" $((left + x)) $((top + y))
  measure game_field
  stop
  env -u DISPLAY WAYLAND_DISPLAY="$weston_socket" "$floor" B 2>"$work/stderr" &
  game_pid=$!
  poll 20 grep -q "window shown" "$work/stderr" || die "no floor window: $(cat "$work/stderr")"
  xdotool mousemove --window "$output" $((left + 300)) $((top + 120))
  measure floor_B
  stop
done
awk '$1 == "game_field" {a += $2} $1 == "floor_B" {b += $2} END {printf "weston_cpu_ratio %.2f\n", b ? a / b : 0}' "$work/runs"
cat "$work/runs"
