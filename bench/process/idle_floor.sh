#!/bin/bash
# shellcheck disable=SC1091,SC2154,SC2046 # tools/xserver.sh sets work and xvfb_pid; at gives x and y as two words
# The game idling against the floor (zuzaz_floor: an SDL2 window that wakes as often and
# does nothing else), run alternately in one private X server so that both see the same
# machine: the title screen against floor A, the play field against floor B, each run
# <seconds> long, <pairs> times. CPU comes from every thread's own run time, the X
# server's likewise, wake-ups from every thread's voluntary context switches. The game runs
# with the machine's own audio driver, as a player's would (SDL_AUDIODRIVER is unset), and
# on the play field a cue has played out before the measuring starts. The game runs
# without the screen readers' bridge (NO_AT_BRIDGE=1), and again with a screen reader's bus
# present (a session bus of its own, the accessibility bus it starts), as extra runs.
#
# usage: idle_floor.sh <zuzaz> <zuzaz_floor> [pairs] [seconds]
# Prints "<figure> <value>" lines: the ratios (sums over the runs), the busiest thread's
# wake-ups per second (game, then floor), and one game run's wake-ups per thread.
set -u
zuzaz=${1:?usage: idle_floor.sh <zuzaz> <zuzaz_floor> [pairs] [seconds]}
floor=${2:?usage: idle_floor.sh <zuzaz> <zuzaz_floor> [pairs] [seconds]}
pairs=${3:-3}
seconds=${4:-20}

source "$(dirname "$0")/../../tools/xserver.sh"
die() { echo "idle_floor: $*" >&2; exit 2; }
start_xserver || die "Xvfb did not start"
unset SDL_AUDIODRIVER

run_ns() { # run time of every thread of process $1 so far; $2: a thread name to leave out
  local total=0 run t
  for t in /proc/"$1"/task/*; do
    [ -n "${2:-}" ] && grep -q "^$2" "$t/comm" && continue
    read -r run _ <"$t/schedstat" && total=$((total + run))
  done
  echo "$total"
}
switches() { # "<thread name> <voluntary switches>" per thread of process $1
  local t
  for t in /proc/"$1"/task/*; do
    echo "$(tr ' ' _ <"$t/comm")_${t##*/} $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status")"
  done
}

# measure <label>: idles $seconds, then appends to $work/runs "<label> <cpu ns/s> <x server
# ns/s> <busiest thread's wakes/s> <cpu ns/s without SDL's audio thread> <wakes/s per thread...>".
measure() {
  sleep 1
  local c0 x0 c1 x1 t0 t1 q0 q1
  switches "$game_pid" >"$work/sw0"
  c0=$(run_ns "$game_pid") q0=$(run_ns "$game_pid" SDLAudio) x0=$(run_ns "$xvfb_pid") t0=$(date +%s%N)
  sleep "$seconds"
  c1=$(run_ns "$game_pid") q1=$(run_ns "$game_pid" SDLAudio) x1=$(run_ns "$xvfb_pid") t1=$(date +%s%N)
  switches "$game_pid" >"$work/sw1"
  local per_thread
  per_thread=$(awk -v ns=$((t1 - t0)) 'NR == FNR {a[$1] = $2; next} {printf "%s=%.1f ", $1, ($2 - a[$1]) * 1e9 / ns}' \
    "$work/sw0" "$work/sw1")
  local busiest
  busiest=$(echo "$per_thread" | tr ' ' '\n' | awk -F= 'NF == 2 && $2 > m {m = $2} END {printf "%.1f", m}')
  local ns=$((t1 - t0))
  echo "$1 $(((c1 - c0) * 1000000000 / ns)) $(((x1 - x0) * 1000000000 / ns)) $busiest $(((q1 - q0) * 1000000000 / ns)) $per_thread" >>"$work/runs"
}
stop() {
  kill -TERM "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

# A session bus for the runs with the bridge on; the accessibility bus starts on it.
read -r reader_bus reader_bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
[ -n "${reader_bus:-}" ] || die "no session bus for the runs with a screen reader's bus"
trap 'kill "$reader_bus_pid" 2>/dev/null; xserver_cleanup' EXIT

game() { # game title|field [reader]
  if [ "${2:-}" = reader ]; then
    env -u NO_AT_BRIDGE DBUS_SESSION_BUS_ADDRESS="$reader_bus" "$zuzaz" 2>"$work/stderr" &
  else
    env NO_AT_BRIDGE=1 "$zuzaz" 2>"$work/stderr" &
  fi
  game_pid=$!
  wait_window || die "no game window: $(cat "$work/stderr")"
  xdotool mousemove --window "$window" $(at sky) # nothing under the pointer
  if [ "$1" = field ]; then
    press_on title_start
    sleep 0.3
    press_on instructions_start
    sleep 0.3
    # The sheep into the boat and back: the same deal, after two cues. Their sound stops
    # some two seconds later, and SDL's audio with it.
    press_on sheep
    sleep 0.3
    press_on seat
    sleep 0.3
    xdotool mousemove --window "$window" $(at sky)
    sleep 3
  fi
  measure "game_$1${2:+_$2}"
  stop
}
floor_run() { # floor A|B
  "$floor" "$1" 2>"$work/stderr" &
  game_pid=$!
  poll 20 grep -q "window shown" "$work/stderr" || die "no floor window: $(cat "$work/stderr")"
  measure "floor_$1"
  stop
}

: >"$work/runs"
for ((p = 0; p < pairs; ++p)); do
  game title
  floor_run A
  game field
  floor_run B
  game title reader
  game field reader
done
cp "$work/runs" "${IDLE_FLOOR_RUNS:-/dev/null}" 2>/dev/null

# ratio <game label> <floor label> <column>: the sum over runs of the game's, over the floor's.
ratio() {
  awk -v g="$1" -v f="$2" -v c="$3" '$1 == g {a += $c} $1 == f {b += $c} END {printf "%.2f", b ? a / b : 0}' "$work/runs"
}
most() { awk -v l="$1" '$1 == l && $4 > m {m = $4} END {printf "%.1f", m}' "$work/runs"; }
echo "title_cpu_ratio $(ratio game_title floor_A 2)"
echo "field_cpu_ratio $(ratio game_field floor_B 2)"
echo "field_xserver_ratio $(ratio game_field floor_B 3)"
echo "title_cpu_ratio_without_audio $(ratio game_title floor_A 5)"
echo "field_cpu_ratio_without_audio $(ratio game_field floor_B 5)"
echo "title_reader_cpu_ratio $(ratio game_title_reader floor_A 2)"
echo "field_reader_cpu_ratio $(ratio game_field_reader floor_B 2)"
echo "title_wakes $(most game_title) $(most floor_A)"
echo "reader_wakes $(most game_title_reader) $(most game_field_reader)"
echo "field_wakes $(most game_field) $(most floor_B)"
# The most threads besides the game's own that any run of it ended with: SDL's audio
# threads and its drivers' (ALSA's card watch, PulseAudio's hot-plug loop) are gone while
# it is silent, so none.
other_threads() { awk -v l="$1" '$1 == l && NF - 6 > m {m = NF - 6} END {print m + 0}' "$work/runs"; }
echo "silent_other_threads $(other_threads game_title) $(other_threads game_field)"
for l in game_title game_field; do
  echo "threads_$l $(awk -v l="$l" '$1 == l {for (i = 6; i <= NF; ++i) printf "%s ", $i; exit}' "$work/runs")"
done
