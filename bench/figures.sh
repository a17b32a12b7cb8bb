#!/bin/bash
# Every speed and memory figure of the game, each beside its goal, measured in one run on
# this machine (about two minutes):
#   - the program played in its real window in a private X server, with its opt-in timing
#     trace (ZUZAZ_TRACE_TIMERS): the crossings' wall time and the timers' lateness while
#     the boat goes back and forth for 30 s, the CPU time of each compose and present,
#     the CPU used idling 10 s on the play field, and the peak memory of the whole game;
#   - bench/process/process_figures.sh: start to first frame, and idling on the title;
#   - bench/process/scale_figures.sh: idling on the play field and a crossing's frames at
#     the window's scales 1, 2 and 3;
#   - zuzaz_bench: the CPU time of the game's busiest moments against the 20 ms tick, and
#     the block transfer against memcpy;
#   - bench/web/web_figures.py, where web/build has made the browser version (build/web,
#     or ZUZAZ_WEB_SITE): the site's size, its first frame and its idle CPU in Chromium;
#     and bench/web/lighthouse.py, where Lighthouse is installed (build/npm): its scores
#     of the site on the mobile and desktop presets.
#   - bench/windows/windows_figures.sh, where windows/build has made the Windows version
#     (build/windows, or ZUZAZ_WINDOWS_OUT): the zip's size, and under Wine the start to
#     the first frame and the idle CPU, as ratios to the Linux build's;
#   - bench/process/wayland_idle.sh: weston's CPU while the game idles on the play field
#     against weston showing zuzaz_floor, alternately (about 90 s);
#   - bench/process/idle_floor.sh: the game idling against zuzaz_floor, an SDL2 window that
#     wakes as often and does nothing else, alternately, 3 pairs of 20 s runs (about 5 min).
# Where a figure has a reference measured in the same run, it is given as a ratio to it.
#
# usage: bench/figures.sh <build dir>      (a Release build; exit status 1 when a goal is missed)
# shellcheck disable=SC2317,SC2046  # the helpers below run through poll; at gives x and y as two words
set -u
build=${1:?usage: bench/figures.sh <build dir>}
here=$(cd "$(dirname "$0")" && pwd)
zuzaz=$build/app/zuzaz
bench=$build/bench/zuzaz_bench
floor=$build/bench/zuzaz_floor
if ! [ -x "$zuzaz" ] || ! [ -x "$bench" ] || ! [ -x "$floor" ]; then
  echo "figures: build zuzaz, zuzaz_bench and zuzaz_floor in $build first" >&2
  exit 2
fi
jitter_seconds=30
idle_seconds=10

source "$(dirname "$0")/../tools/xserver.sh"
die() { echo "figures: $*" >&2; exit 2; }

# ---------------------------------------------------------------- the real window

echo "figures: playing in the real window (about $((jitter_seconds + idle_seconds + 30)) s)..." >&2
start_xserver || die "Xvfb did not start"
trace=$work/trace.txt
SDL_AUDIODRIVER=dummy ZUZAZ_TRACE_TIMERS=$trace /usr/bin/time -v -o "$work/time.txt" "$zuzaz" 2>"$work/stderr" &
time_pid=$!
find_game() {
  game_pid=$(pgrep -P "$time_pid" | head -1)
  [ -n "$game_pid" ] && find_window
}
poll 20 find_game || die "no window appeared: $(cat "$work/stderr")"

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.2; }
ticks() { grep -c '^timer [0-9]* [^ ]* 20 ' "$trace"; }  # crossing ticks so far
enough_ticks() { (($(ticks) >= $1)); }
# Sets the boat off from the man at ($1, $2) and waits for its 40th tick.
cross() {
  local before
  before=$(ticks)
  click "$1" "$2"
  poll 10 enough_ticks $((before + 40)) || die "a crossing did not end"
  sleep 0.1
}
cpu_ns() {  # CPU time of every thread of the game so far
  local total=0 run
  for f in /proc/"$game_pid"/task/*/schedstat; do
    read -r run _ <"$f" && total=$((total + run))
  done
  echo "$total"
}

man_start=(481 285) man_goal=(329 285) seat_start=(381 269) seat_goal=(205 269)
sheep_start=(569 321) wolf_start=(569 237) cabbage_start=(573 381) sheep_goal=(89 321)
play_again=(328 202) close_x=(626 12)

click $(at title_start)
click $(at instructions_start)
xdotool mousemove --window "$window" $(at sky)
sleep 1
cpu0=$(cpu_ns) t0=$(date +%s%N)
sleep "$idle_seconds"
cpu1=$(cpu_ns) t1=$(date +%s%N)
field_idle_permille=$(((cpu1 - cpu0) * 100000 / (t1 - t0)))  # thousandths of a percent

# The sheep rows back and forth: no rule is broken, and the 20 ms timers run most of the time.
click "${sheep_start[@]}"
first_line=$(($(wc -l <"$trace") + 1))
end=$((SECONDS + jitter_seconds))
at_goal=0
while ((SECONDS < end)); do
  if ((at_goal)); then cross "${man_goal[@]}"; else cross "${man_start[@]}"; fi
  at_goal=$((1 - at_goal))
done
last_line=$(wc -l <"$trace")

# The rest of a whole game: the solution from the sheep over, the success panel, Play
# Again, a crossing that leaves the wolf with the sheep, the failure panel, Play Again, X.
((at_goal)) || cross "${man_start[@]}"
click "${seat_goal[@]}"
cross "${man_goal[@]}"
click "${wolf_start[@]}"
cross "${man_start[@]}"
click "${seat_goal[@]}"
click "${sheep_goal[@]}"
cross "${man_goal[@]}"
click "${seat_start[@]}"
click "${cabbage_start[@]}"
cross "${man_start[@]}"
click "${seat_goal[@]}"
cross "${man_goal[@]}"
click "${sheep_start[@]}"
cross "${man_start[@]}"
click "${seat_goal[@]}"
sleep 0.3                      # the success panel
click "${play_again[@]}"
cross "${man_start[@]}"        # the man alone: the wolf eats the sheep
sleep 0.3                      # the failure panel
click "${play_again[@]}"
xdotool mousemove --window "$window" "${close_x[@]}" click 1
# shellcheck disable=SC2016  # expanded by eval at each try, not here
poll 10 eval '! kill -0 "$game_pid" 2>/dev/null' || die "the red X did not end the game"
wait "$time_pid"
game_pid=""
rss_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")

# Lateness of every firing in the back-and-forth, per interval: "<interval> <count> <p50 us> <p99 us> <max us>".
lateness() {
  sed -n "${first_line},${last_line}p" "$trace" | awk -v want="$1" '$1 == "timer" && $4 == want {print $2 - $5 * 1000}' |
    sort -n | awk -v want="$1" '{v[NR] = $1} END {
      if (NR == 0) { print want, 0, 0, 0, 0; exit }
      p50 = v[int((NR - 1) * 0.50) + 1]; p99 = v[int((NR - 1) * 0.99) + 1]
      print want, NR, p50, p99, v[NR] }'
}
read -r _ n20 p50_20 p99_20 max_20 <<<"$(lateness 20)"
read -r _ n50 p50_50 p99_50 max_50 <<<"$(lateness 50)"

# Each crossing: from the set-off (its timer's first deadline less one interval) to its
# 40th tick. "<crossings> <median ratio> <max ratio>" against 800 ms.
read -r crossings ratio_median ratio_max <<<"$(
  sed -n "${first_line},${last_line}p" "$trace" | awk '$1 == "timer" && $4 == 20 {
      if ($3 != timer || $5 - last > 200) { start = ($5 - 20) * 1000; n = 0; timer = $3 }
      last = $5
      if (++n == 40) printf "%.5f\n", ($2 - start) / 800000 }' |
    sort -n | awk '{v[NR] = $1} END { if (NR == 0) print 0, 0, 0; else print NR, v[int((NR + 1) / 2)], v[NR] }')"

# Compose and present in the real window, every frame of the whole run: "<frames> <median us> <p99 us>".
read -r frames frame_median frame_p99 <<<"$(
  awk '$1 == "frame" {print $3 / 1000}' "$trace" | sort -n |
    awk '{v[NR] = $1} END { if (NR == 0) print 0, 0, 0; else print NR, v[int((NR + 1) / 2)], v[int((NR - 1) * 0.99) + 1] }')"
kill "$xvfb_pid" 2>/dev/null
xvfb_pid=""

# ---------------------------------------------------------------- start-up and the title

echo "figures: start-up and idling on the title (about 15 s)..." >&2
"$here/process/process_figures.sh" "$zuzaz" >"$work/process.txt"
[ $? -le 1 ] || die "process_figures.sh failed"
process_figure() { awk -v k="$1" 'index($0, k) == 1 {print substr($0, 15, 40)}' "$work/process.txt" | sed 's/ *$//'; }
first_frame=$(process_figure "first frame")
reader_first_frame=$(process_figure "reader frame")
title_idle=$(process_figure "idle CPU")
process_ok() { grep "^$1" "$work/process.txt" | grep -q ' ok$'; }

# ---------------------------------------------------------------- the window's scales

echo "figures: the window at scales 1, 2 and 3 (about 50 s)..." >&2
"$here/process/scale_figures.sh" "$zuzaz" >"$work/scale.txt" || die "scale_figures.sh failed"

# ---------------------------------------------------------------- the benchmarks

echo "figures: benchmarks (about 15 s)..." >&2
"$bench" --benchmark_format=json 2>/dev/null >"$work/bench.json" || die "zuzaz_bench failed"
# "<name> <cpu ns>" per benchmark.
awk -F': ' '/"name"/ {gsub(/[",]/, "", $2); name = $2} /"cpu_time"/ {gsub(/,/, "", $2); printf "%s %.1f\n", name, $2}' \
  "$work/bench.json" >"$work/bench.txt"
bench_ns() { awk -v k="$1" '$1 == k {print $2}' "$work/bench.txt"; }
memcpy_ns=$(bench_ns BM_MemcpyRows)

# ---------------------------------------------------------------- idle against the floor

echo "figures: idling against the floor (about 5 min)..." >&2
"$here/process/idle_floor.sh" "$zuzaz" "$floor" 3 20 >"$work/floor.txt" || die "idle_floor.sh failed"
floor_figure() { awk -v k="$1" '$1 == k {$1 = ""; sub(/^ /, ""); print}' "$work/floor.txt"; }
weston_ratio=""
if command -v weston >/dev/null; then
  echo "figures: weston idling with the game against the floor (about 90 s)..." >&2
  weston_ratio=$("$here/process/wayland_idle.sh" "$zuzaz" "$floor" 3 10 | awk '$1 == "weston_cpu_ratio" {print $2}')
fi

# ---------------------------------------------------------------- the Windows version

windows_zips=("${ZUZAZ_WINDOWS_OUT:-$here/../build/windows}"/zuzaz-*-win64.zip)
windows_zip=${windows_zips[0]}
windows_rows=""
if [ -f "$windows_zip" ]; then
  echo "figures: the Windows version under Wine (about 2 min)..." >&2
  # A failure here costs its own row, not the table measured so far.
  windows_rows=$("$here/windows/windows_figures.sh" "$windows_zip" "$zuzaz") ||
    windows_rows=$(printf '| %-54s | %-62s | %-20s | %-6s |' "the Windows version under Wine" "not measured: windows_figures.sh failed" "-" "MISSED") windows_failed=1
else
  echo "figures: no Windows version (windows/build makes it): its figures are left out" >&2
fi

# ---------------------------------------------------------------- the table

# ---------------------------------------------------------------- the browser version

web_site=${ZUZAZ_WEB_SITE:-$here/../build/web}
web_rows=""
web_status=0
if [ -f "$web_site/zuzaz.wasm" ]; then
  echo "figures: the browser version in headless Chromium (about 60 s)..." >&2
  web_rows=$(python3 "$here/web/web_figures.py" "$web_site")
  web_status=$?
  [ "$web_status" -le 1 ] || die "web_figures.py failed"
  if [ -x "${LIGHTHOUSE:-$here/../build/npm/node_modules/.bin/lighthouse}" ]; then
    echo "figures: Lighthouse's scores of the site, mobile and desktop (about 4 min)..." >&2
    lighthouse_rows=$(python3 "$here/web/lighthouse.py" "$web_site")
    lighthouse_status=$?
    [ "$lighthouse_status" -le 1 ] || die "lighthouse.py failed"
    web_rows+=$'\n'$lighthouse_rows
    [ "$lighthouse_status" = 0 ] || web_status=1
  else
    echo "figures: no Lighthouse (tests/web/install_tools.sh build/npm installs it): its scores are left out" >&2
  fi
else
  echo "figures: no browser version in $web_site (web/build makes it): its figures are left out" >&2
fi

missed=0
row() {  # row <figure> <measured> <goal> <met: 1 or 0, or - for a figure without a goal>
  local verdict=ok
  if [ "$4" = - ]; then verdict=info; elif [ "$4" != 1 ]; then verdict=MISSED missed=1; fi
  printf '| %-54s | %-62s | %-20s | %-6s |\n' "$1" "$2" "$3" "$verdict"
}
lt() { awk -v a="$1" -v b="$2" 'BEGIN {print (a < b) ? 1 : 0}'; }
pct_of_tick() { awk -v ns="$1" 'BEGIN {printf "%.2f", ns / 200000}'; }  # percent of 20 ms

echo
echo "zuzaz figures, $(date '+%Y-%m-%d %H:%M'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '| %-54s | %-62s | %-20s | %-6s |\n' figure measured goal verdict
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..56})" "$(printf -- '-%.0s' {1..64})" "$(printf -- '-%.0s' {1..22})" "$(printf -- '-%.0s' {1..8})"
row "a crossing in the real window, vs 800 ms" "ratio $ratio_median median, $ratio_max max ($crossings crossings)" "under 1.02" \
  "$( ((crossings > 0)) && lt "$ratio_max" 1.02 || echo 0)"
row "20 ms timer lateness, ${jitter_seconds} s" "p99 $((p99_20 / 1000)).$(printf '%03d' $((p99_20 % 1000))) ms (median $p50_20 us, max $max_20 us, $n20 ticks)" "p99 under 2 ms" \
  "$( ((n20 > 0 && p99_20 < 2000)) && echo 1 || echo 0)"
row "50 ms timer lateness, ${jitter_seconds} s" "p99 $((p99_50 / 1000)).$(printf '%03d' $((p99_50 % 1000))) ms (median $p50_50 us, max $max_50 us, $n50 ticks)" "p99 under 2 ms" \
  "$( ((n50 > 0 && p99_50 < 2000)) && echo 1 || echo 0)"
ratio_row() { # ratio_row <figure> <game value> <reference value> <reference name> <goal> [note]
  local r
  r=$(awk -v a="$2" -v b="$3" 'BEGIN {printf "%.2f", b ? a / b : 0}')
  row "$1" "${r}x $4${6:+ ($6)}" "at most ${5}x" "$(awk -v r="$r" -v g="$5" 'BEGIN {print (r <= g) ? 1 : 0}')"
}
ratio_row "idle CPU, title screen / floor A" "$(floor_figure title_cpu_ratio)" 1 "floor A" 1.0 \
  "$(floor_figure title_cpu_ratio_without_audio)x leaving out SDL's audio thread"
ratio_row "idle CPU, play field / floor B" "$(floor_figure field_cpu_ratio)" 1 "floor B" 1.2 \
  "$(floor_figure field_cpu_ratio_without_audio)x leaving out SDL's audio thread"
ratio_row "idle CPU, title / floor A, a screen reader's bus present" "$(floor_figure title_reader_cpu_ratio)" 1 "floor A" 1.0
ratio_row "idle CPU, play field / floor B, a screen reader's bus" "$(floor_figure field_reader_cpu_ratio)" 1 "floor B" 1.2
read -r title_reader_wakes field_reader_wakes <<<"$(floor_figure reader_wakes)"
row "wake-ups/s, busiest thread, reader's bus: title; field" "$title_reader_wakes; $field_reader_wakes" "as without it" \
  "$(lt "$title_reader_wakes" "$(awk -v f="$(floor_figure title_wakes | cut -d' ' -f1)" 'BEGIN {print f + 0.5}')")"
ratio_row "X server CPU, play field idle / floor B" "$(floor_figure field_xserver_ratio)" 1 "floor B" 1.1
[ -z "$weston_ratio" ] || ratio_row "weston's CPU (nested, Wayland), play field idle / floor B" "$weston_ratio" 1 "floor B" 1.2
read -r title_wakes floor_a_wakes <<<"$(floor_figure title_wakes)"
read -r field_wakes floor_b_wakes <<<"$(floor_figure field_wakes)"
row "wake-ups/s of the busiest thread, title (1 timer)" "$title_wakes (floor A $floor_a_wakes)" "at most 20 + floor's X" \
  "$(lt "$title_wakes" "$(awk -v f="$floor_a_wakes" 'BEGIN {print f + 0.5}')")"
row "wake-ups/s of the busiest thread, field (2 timers)" "$field_wakes (floor B $floor_b_wakes)" "at most floor B's" \
  "$(lt "$field_wakes" "$(awk -v f="$floor_b_wakes" 'BEGIN {print f + 0.5}')")"
read -r title_threads field_threads <<<"$(floor_figure silent_other_threads)"
row "threads besides the game's own, silent: title; field" "$title_threads; $field_threads (own audio driver; field after a cue)" "none" \
  "$( ((title_threads + field_threads == 0)) && echo 1 || echo 0)"
echo "|   wake-ups/s per thread, title: $(floor_figure threads_game_title)"
echo "|   wake-ups/s per thread, field: $(floor_figure threads_game_field)"
ratio_row "one compose of the whole window / memcpy of its bytes" "$(bench_ns BM_ComposePlayField)" \
  "$(bench_ns BM_MemcpyWindow)" "memcpy" 3 "$(pct_of_tick "$(bench_ns BM_ComposePlayField)") % of a 20 ms tick"
# A clock tick draws the caption again and composes its old and new text: a few
# microseconds, under a tenth of a millisecond a second at 20 ticks. What it costs the
# player shows in the idle rows above (the play field's clock ticks through them), which
# hold it; the tick itself is told for information.
ns=$(bench_ns BM_ClockTick)
row "a clock tick on the play field, CPU vs the 20 ms tick" "$(pct_of_tick "$ns") % ($(awk -v n="$ns" 'BEGIN {printf "%.1f", n / 1000}') us)" "none: see the idle rows" -
for b in "BM_CrossingTickMidRiver:one crossing tick" "BM_LoadSheep:one load (click, redraws, cue)" \
  "BM_StartNewGame:StartNewGame"; do
  ns=$(bench_ns "${b%%:*}")
  row "${b#*:}, CPU vs the 20 ms tick" "$(pct_of_tick "$ns") % ($(awk -v n="$ns" 'BEGIN {printf "%.1f", n / 1000}') us)" "under 1 %" "$(lt "$ns" 200000)"
done
row "compose and present in the real window" "$(pct_of_tick "$(awk -v u="$frame_median" 'BEGIN {print u * 1000}')") % median ($frame_median us; p99 $frame_p99 us; $frames frames)" "under 1 %" \
  "$(lt "$frame_median" 200)"
for op in SrcCopy:1.5 SrcAnd:3 MergePaint:3; do
  ns=$(bench_ns "BM_BitBlt/${op%%:*}")
  ratio=$(awk -v a="$ns" -v b="$memcpy_ns" 'BEGIN {printf "%.2f", a / b}')
  row "BitBlt ${op%%:*} vs memcpy of the same bytes" "${ratio}x ($(awk -v n="$ns" 'BEGIN {printf "%.1f", n / 1000}') us per 240 x 200 block)" "under ${op#*:}x" "$(lt "$ratio" "${op#*:}")"
done
row "start to first frame" "$first_frame" "under 100 ms" "$(process_ok 'first frame' && echo 1 || echo 0)"
row "start to first frame, a screen reader's bus present" "$reader_first_frame" "under 100 ms" \
  "$(process_ok 'reader frame' && echo 1 || echo 0)"
row "peak memory (RSS) of a whole game played" "$((rss_kb / 1024)).$((rss_kb % 1024 * 10 / 1024)) MB" "under 30 MB" "$( ((rss_kb < 30 * 1024)) && echo 1 || echo 0)"
row "CPU idle on the title screen" "$title_idle" "under 1 % of a core" "$(process_ok 'idle CPU' && echo 1 || echo 0)"
row "CPU idle on the play field" "$((field_idle_permille / 1000)).$(printf '%03d' $((field_idle_permille % 1000))) % of one core over ${idle_seconds} s" "under 1 % of a core" \
  "$( ((field_idle_permille < 1000)) && echo 1 || echo 0)"
while IFS=$'\t' read -r figure measured goal met; do
  row "$figure" "$measured" "$goal" "$met"
done <"$work/scale.txt"
if [ -n "$web_rows" ]; then
  echo "$web_rows"
  [ "$web_status" = 0 ] || missed=1
fi
[ -z "$windows_rows" ] || echo "$windows_rows"
[ -z "${windows_failed:-}" ] || missed=1
echo
echo "A crossing's wall time runs from the set-off (its timer's first deadline less one 20 ms"
echo "interval) to the start of its 40th tick. Lateness is a firing's start after its deadline."
exit $missed
