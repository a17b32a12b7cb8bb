#!/bin/bash
# Whole-process figures of the real program in a private X server, each beside its goal:
# time from start to the first frame on the screen, without the screen readers' bridge
# (NO_AT_BRIDGE=1) and again with a screen reader's bus present (a session bus of its own,
# the accessibility bus it starts), peak memory, and CPU used while the title screen idles
# for 10 seconds with its 50 ms clock timer running.
#
# usage: process_figures.sh <zuzaz>      (exit status 1 when a figure misses its goal)
set -u
zuzaz=${1:?usage: process_figures.sh <zuzaz>}
runs=5          # starts timed for the first frame
idle_seconds=10

source "$(dirname "$0")/../../tools/xserver.sh"
die() { echo "process_figures: $*" >&2; exit 2; }

start_xserver || die "Xvfb did not start"
unset SDL_AUDIODRIVER  # the machine's own audio driver, as a player's game has it

# A session bus for the runs with the bridge on; the accessibility bus starts on it.
read -r reader_bus reader_bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
[ -n "${reader_bus:-}" ] || die "no session bus for the runs with a screen reader's bus"
trap 'kill "$reader_bus_pid" 2>/dev/null; xserver_cleanup' EXIT

# Starts the game under /usr/bin/time, with a screen reader's bus present where the
# argument is "reader"; sets game_pid (time's child: the game itself).
start_game() {
  local bridge=(NO_AT_BRIDGE=1)
  [ "${1:-}" = reader ] && bridge=(-u NO_AT_BRIDGE DBUS_SESSION_BUS_ADDRESS="$reader_bus")
  start_ns=$(date +%s%N)
  env "${bridge[@]}" ZUZAZ_REPORT_FIRST_FRAME=1 /usr/bin/time -v -o "$work/time.txt" "$zuzaz" 2>"$work/stderr" &
  time_pid=$!
  poll 10 grep -q "first frame at" "$work/stderr" || die "no first frame: $(cat "$work/stderr")"
  game_pid=$(pgrep -P "$time_pid" | head -1)
  local at
  at=$(sed -n 's/^zuzaz: first frame at \([0-9]*\)\.\([0-9]*\) .*/\1\2/p' "$work/stderr")  # microseconds
  first_frame_us=$((at - start_ns / 1000))
  first_frame_cpu=$(sed -n 's/^zuzaz: first frame at .* after \([0-9]*\)\.[0-9]* ms of CPU$/\1/p' "$work/stderr")
}
# Ends the game with SIGTERM, as a desktop's logout does. A game still there 5 s later is
# said on stderr (a fault of its own) and ended again, so that the figures never hang on it.
stop_game() {
  kill -TERM "$game_pid"
  if ! poll 5 game_gone; then
    echo "process_figures: the game did not end within 5 s of SIGTERM: sent again" >&2
    kill -TERM "$game_pid" 2>/dev/null
    poll 5 game_gone || kill -KILL "$game_pid" 2>/dev/null
  fi
  wait "$time_pid"
  game_pid=""
}
# shellcheck disable=SC2317 # called through poll
game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }

# CPU time of every thread of the process so far, in nanoseconds.
cpu_ns() {
  local total=0 run
  for f in /proc/"$game_pid"/task/*/schedstat; do
    read -r run _ <"$f" && total=$((total + run))
  done
  echo "$total"
}

reader_frames=()
for ((r = 0; r < runs; ++r)); do
  start_game reader
  reader_frames+=("$first_frame_us")
  stop_game
done
frames=()
cpus=()
for ((r = 0; r < runs; ++r)); do
  start_game
  frames+=("$first_frame_us")
  cpus+=("$first_frame_cpu")
  if ((r < runs - 1)); then stop_game; fi
done

sleep 1  # let start-up settle; the title screen's clock timer is running
cpu0=$(cpu_ns)
t0=$(date +%s%N)
sleep "$idle_seconds"
cpu1=$(cpu_ns)
t1=$(date +%s%N)
stop_game

mapfile -t sorted < <(printf '%s\n' "${frames[@]}" | sort -n)
median_us=${sorted[$((runs / 2))]}
max_us=${sorted[$((runs - 1))]}
mapfile -t sorted < <(printf '%s\n' "${reader_frames[@]}" | sort -n)
reader_median_us=${sorted[$((runs / 2))]}
reader_max_us=${sorted[$((runs - 1))]}
mapfile -t sorted_cpu < <(printf '%s\n' "${cpus[@]}" | sort -n)
median_cpu=${sorted_cpu[$((runs / 2))]}
rss_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
cpu_permille=$(((cpu1 - cpu0) * 100000 / (t1 - t0)))  # thousandths of a percent of one core

missed=0
row() {  # row <name> <figure> <goal> <ok?>
  local verdict=ok
  [ "$4" = 1 ] || { verdict=MISSED; missed=1; }
  printf '%-13s %-40s goal %-10s %s\n' "$1" "$2" "$3" "$verdict"
}
row "first frame" "$((median_us / 1000)).$(printf '%01d' $((median_us % 1000 / 100))) ms (median of $runs, max $((max_us / 1000)) ms)" "< 100 ms" $((median_us < 100000))
printf '%-13s %s\n' "" "of which CPU: ${median_cpu} ms (median); load average $(cut -d' ' -f1 /proc/loadavg)"
row "reader frame" "$((reader_median_us / 1000)).$(printf '%01d' $((reader_median_us % 1000 / 100))) ms (median of $runs, max $((reader_max_us / 1000)) ms)" "< 100 ms" $((reader_median_us < 100000))
row "peak memory" "$((rss_kb / 1024)).$(printf '%01d' $((rss_kb % 1024 * 10 / 1024))) MB RSS" "< 30 MB" $((rss_kb < 30 * 1024))
row "idle CPU" "$((cpu_permille / 1000)).$(printf '%03d' $((cpu_permille % 1000))) % of one core over ${idle_seconds} s" "< 1 %" $((cpu_permille < 1000))
exit $missed
