#!/bin/bash
# The cost of the window's scale, at scales 1, 2 and 3 in a private 3840x2160 X server:
# the CPU used idling on the play field, and the CPU of each frame of a crossing (compose
# the damaged part, enlarge it, present it), from the program's timing trace. Only the
# damaged part is enlarged and sent, so a frame costs at most scale squared times a
# frame at scale 1.
#
# usage: scale_figures.sh <zuzaz>
# Prints one figure a line, tab-separated: <figure> <measured> <goal> <1 when met, else 0>.
# shellcheck disable=SC2046 # at gives x and y as two words
set -u
zuzaz=${1:?usage: scale_figures.sh <zuzaz>}
idle_seconds=5
crossings=6

source "$(dirname "$0")/../../tools/xserver.sh"
die() { echo "scale_figures: $*" >&2; exit 2; }

xserver_screen=3840x2160
start_xserver || die "Xvfb did not start"
export SDL_AUDIODRIVER=dummy

cpu_ns() {  # CPU time of every thread of the game so far
  local total=0 run f
  for f in /proc/"$game_pid"/task/*/schedstat; do
    read -r run _ <"$f" && total=$((total + run))
  done
  echo "$total"
}
ticks() { grep -c '^timer [0-9]* [^ ]* 20 ' "$trace"; }  # crossing ticks so far
enough_ticks() { (($(ticks) >= $1)); }

declare -A idle frame
for scale in 1 2 3; do
  trace=$work/trace-$scale.txt
  ZUZAZ_SCALE=$scale ZUZAZ_TRACE_TIMERS=$trace "$zuzaz" 2>"$work/stderr" &
  game_pid=$!
  wait_window || die "no window appeared: $(cat "$work/stderr")"
  # at <x> <y>: the window pixel of game pixel x, y.
  click() { xdotool mousemove --window "$window" $(($1 * scale)) $(($2 * scale)) click 1; sleep 0.2; }
  click $(at title_start)
  click $(at instructions_start)
  xdotool mousemove --window "$window" $(at sky "$scale")
  sleep 1
  cpu0=$(cpu_ns) t0=$(date +%s%N)
  sleep "$idle_seconds"
  cpu1=$(cpu_ns) t1=$(date +%s%N)
  idle[$scale]=$(((cpu1 - cpu0) * 100000 / (t1 - t0)))  # thousandths of a percent of one core

  click $(at sheep)  # into the boat
  first_line=$(($(wc -l <"$trace") + 1))
  for ((c = 0; c < crossings; ++c)); do
    before=$(ticks)
    if ((c % 2)); then click $(at man_goal); else click $(at man_start); fi  # the man, on either bank
    poll 10 enough_ticks $((before + 40)) || die "scale $scale: a crossing did not end"
    sleep 0.1
  done
  # The median CPU of a frame during the crossings, in microseconds.
  frame[$scale]=$(tail -n +"$first_line" "$trace" | awk '$1 == "frame" {print $3 / 1000}' | sort -n |
    awk '{v[NR] = $1} END {if (NR == 0) print 0; else print v[int((NR + 1) / 2)]}')
  kill -TERM "$game_pid"
  wait "$game_pid"
  game_pid=""
done

percent() { echo "$(($1 / 1000)).$(printf '%03d' $(($1 % 1000))) % of one core over ${idle_seconds} s"; }
for scale in 1 2 3; do
  printf 'CPU idle on the play field at scale %d\t%s\tunder 1 %% of a core\t%d\n' "$scale" "$(percent "${idle[$scale]}")" \
    $((idle[$scale] < 1000))
done
for scale in 1 2 3; do
  ratio=$(awk -v a="${frame[$scale]}" -v b="${frame[1]}" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}')
  met=$(awk -v r="$ratio" -v s="$scale" 'BEGIN {print (r > 0 && r <= s * s) ? 1 : 0}')
  printf 'a crossing frame (compose, scale, present), scale %d\t%s us median, %sx scale 1\tat most %dx scale 1\t%d\n' \
    "$scale" "${frame[$scale]}" "$ratio" $((scale * scale)) "$met"
done
