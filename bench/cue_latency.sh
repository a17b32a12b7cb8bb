#!/bin/bash
# Time from a click to the first sound of its cue, as the player hears it: the game runs in
# a private X server with SDL's disk audio driver writing into a pipe, the moves of a whole
# solution are clicked with xdotool, and cue_onsets stamps the moment each sound begins to
# arrive. Between moves the game is left quiet long enough for its device to close, so
# every cue pays for opening it. Prints the median and the largest latency in ms.
#
# usage: cue_latency.sh <zuzaz> <expected_e2e> <cue_onsets> [runs (3)] [seconds between moves (3)]
set -u
zuzaz=$1 expected=$2 onsets=$3 runs=${4:-3} gap=${5:-3}

# shellcheck source-path=SCRIPTDIR source=../tools/xserver.sh
source "$(dirname "$0")/../tools/xserver.sh"
die() { echo "cue_latency: $*" >&2; exit 2; }
for tool in "$zuzaz" "$expected" "$onsets"; do [ -x "$tool" ] || die "cannot run $tool"; done

start_xserver || die "Xvfb did not start"
"$expected" "$work" >/dev/null || die "cannot write the plan of moves"

: >"$work/latencies"
for ((run = 1; run <= runs; ++run)); do
  exec 3> >(exec "$onsets" >"$work/onsets")
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/fd/3 "$zuzaz" 2>/dev/null &
  game_pid=$!
  exec 3>&-
  wait_window || die "no window appeared"
  : >"$work/clicks"
  while read -r action x y _ sound _; do
    case $action in
      move) xdotool mousemove --window "$window" "$x" "$y" ;;
      click)
        xdotool mousemove --window "$window" "$x" "$y"
        sleep 0.1
        [ "$sound" = click ] && date +%s%N >>"$work/clicks"
        xdotool click 1
        ;;
      *) break ;;  # the moves are done once the first game ends
    esac
    if [ "$sound" = click ]; then sleep "$gap"; else sleep 0.7; fi
    [ "$sound" = end ] && break
  done <"$work/plan.txt"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null
  game_pid=""
  sleep 0.5  # the reader ends with the pipe
  # Each click against the first sound that began after it.
  awk 'NR == FNR { onset[++n] = $1; next }
       { for (i = 1; i <= n; ++i) if (onset[i] >= $1) { printf "%.1f\n", (onset[i] - $1) / 1e6; break } }' \
    "$work/onsets" "$work/clicks" >>"$work/latencies"
  echo "run $run: $(wc -l <"$work/clicks") clicks, $(tr '\n' ' ' <"$work/latencies" | tail -c 200)"
done
sort -n "$work/latencies" | awk '{ v[NR] = $1 } END {
  if (NR == 0) { print "no cue was heard"; exit 1 }
  printf "cue latency over %d clicks: median %.1f ms, max %.1f ms\n", NR, (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR] }'
