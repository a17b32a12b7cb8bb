#!/bin/bash
# The Windows build's figures, as rows of bench/figures.sh's table. Under Wine a time or
# a CPU figure says more of Wine than of the game, so each is a ratio to the Linux build
# measured the same way in the same private X server, and informative only:
#   - the zip's size;
#   - the CPU used idling 10 s on the play field (the game's process and the Wine server
#     together, against the Linux game's process);
#   - start to first frame under a warm Wine (its server already running), the median of
#     3 starts each, against the Linux build's.
#
# usage: windows_figures.sh <zip> <the Linux build's zuzaz>
set -u
zip=$1
linux_zuzaz=$2
source "$(dirname "$0")/../../tools/xserver.sh"
export WINEPREFIX=$work/prefix
source "$(dirname "$0")/../../tests/windows/wine.sh"
trap 'wine_stop; xserver_cleanup' EXIT
die() {
  echo "windows_figures: $*" >&2
  exit 2
}
row() { printf '| %-54s | %-62s | %-20s | %-6s |\n' "$1" "$2" "$3" "${4:-ok}"; }

unzip -q "$zip" -d "$work/zip" || die "cannot unzip $zip"
exe=$(echo "$work"/zip/*/zuzaz.exe)
timeout 180 wineboot -i >/dev/null 2>&1 || die "wineboot failed"
wine_stop  # a desktop that wineboot started without a display would refuse every window
start_xserver || die "Xvfb did not start"
export SDL_AUDIODRIVER=dummy
timeout 20 wineserver -p 60 >/dev/null 2>&1 &  # a warm Wine: its server stays between starts

# ticks_of <pid...>: CPU clock ticks the processes used so far.
ticks_of() {
  local p
  for p in "$@"; do cat "/proc/$p/stat" 2>/dev/null; done | awk '{sum += $14 + $15} END {print sum + 0}'
}

# run <linux|windows>: starts the game, sets game_pid and window.
find_game_window() { window=$(xdotool search --onlyvisible --class "$1" 2>/dev/null | head -1); [ -n "$window" ]; }
run() {
  if [ "$1" = linux ]; then
    ZUZAZ_REPORT_FIRST_FRAME=1 "$linux_zuzaz" 2>"$work/stderr" &
    game_pid=$!
    class=zuzaz
  else
    (cd "$work" && ZUZAZ_REPORT_FIRST_FRAME=1 exec wine "$exe") 2>"$work/stderr" &
    game_pid=$!
    class=zuzaz.exe
  fi
  poll 90 find_game_window "$class" || die "$1: no window: $(tail -3 "$work/stderr")"
}
# stop: the game's red X from the play field, or an end by force.
stop() {
  press_on close
  game_ends || { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; game_pid=""; }
  [ "$1" = windows ] && sleep 1
}

# first_frame <kind>: milliseconds from the start to the first frame, median of 3.
first_frame() {
  local i start at times=()
  for i in 1 2 3; do
    start=$(date +%s%6N)
    run "$1"
    poll 30 grep -q "first frame at" "$work/stderr" || die "$1: no first frame"
    at=$(sed -n 's/^zuzaz: first frame at \([0-9]*\)\.\([0-9]*\) .*/\1\2/p' "$work/stderr")
    times+=($(((at - start) / 1000)))
    press_on title_start
    press_on instructions_start
    sleep 0.3
    stop "$1"
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 2p
}

# idle_cpu <kind>: CPU ticks used idling 10 s on the play field.
idle_cpu() {
  local procs before after
  run "$1"
  press_on title_start
  sleep 0.3
  press_on instructions_start
  # shellcheck disable=SC2046 # x and y are two words
  xdotool mousemove --window "$window" $(at sky)
  sleep 2
  procs=("$game_pid")
  if [ "$1" = windows ]; then
    mapfile -t procs < <(pgrep -f 'zuzaz\.exe'; pgrep -x wineserver)
  fi
  before=$(ticks_of "${procs[@]}")
  sleep 10
  after=$(ticks_of "${procs[@]}")
  stop "$1"
  echo $((after - before))
}

run windows && stop windows  # Wine's first start in a new prefix is not a warm one
linux_first=$(first_frame linux)
windows_first=$(first_frame windows)
linux_idle=$(idle_cpu linux)
windows_idle=$(idle_cpu windows)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.1fx", a / b; else print "n/a"}'; }
row "Windows: the zip's size" "$(($(stat -c %s "$zip") / 1024)) KiB" "informative"
row "Windows, Wine: start to first frame / Linux's" \
  "$(ratio "$windows_first" "$linux_first") (warm Wine $windows_first ms, Linux $linux_first ms)" "informative"
row "Windows, Wine: CPU idle on the play field / Linux's" \
  "$(ratio "$windows_idle" "$linux_idle") (game and Wine server $windows_idle, Linux $linux_idle ticks in 10 s)" \
  "informative"
