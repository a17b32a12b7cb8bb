# shellcheck shell=bash
# Sourced by every script that runs the game in a private X server: a scratch folder that
# goes at exit with the server and the game, polling, the server itself, and the game's
# window: finding it, the places to press in it, and comparing what it shows.
#
# After sourcing: $work exists; set game_pid, xvfb_pid and companion_pid (a window manager
# or compositor serving the server's clients) to what must be stopped at exit, and
# fail_logs to the log files a failure should show the end of.
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
companion_pid=""
fail_logs=""
xserver_cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$companion_pid" ] && kill "$companion_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap xserver_cleanup EXIT

# fail <message>: ends the script with status 1, saying what failed, with the game's
# stderr and the end of each of $fail_logs.
fail() {
  local log
  echo "FAIL: $*"
  [ -s "$work/stderr" ] && { echo "--- the game's stderr:"; cat "$work/stderr"; }
  for log in $fail_logs; do
    [ -s "$log" ] && { echo "--- $(basename "$log") (end):"; tail -20 "$log"; }
  done
  exit 1
}

# game_ends: waits up to 10 s for the game to end; sets status to its exit status.
game_ends() {
  local i
  # shellcheck disable=SC2034 # read by the scripts that source this
  status=""
  for ((i = 0; i < 100; ++i)); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      # shellcheck disable=SC2034
      status=$?
      game_pid=""
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# poll <seconds> <command...>: runs the command every 0.02 s until it succeeds, for at most
# the given number of seconds.
poll() {
  local tries=$(($1 * 50))
  shift
  for ((i = 0; i < tries; ++i)); do
    "$@" && return 0
    sleep 0.02
  done
  return 1
}

# Starts Xvfb on a display of its own choosing (tests run side by side) and points
# DISPLAY at it; its screen is 1280x1024, or $xserver_screen (WxH) where set. Fails, with the
# server's log in $work/xvfb.log, when it does not come up.
start_xserver() {
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${xserver_screen:-1280x1024}x24" 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  poll 20 test -s "$work/display" || return 1
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
}

# ---- the game's window, its screen and its places ----

# find_window: sets window to the game's visible window (of $game_pid); fails while there is none.
# wait_window: waits up to 30 s for it.
window=""
find_window() {
  window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1)
  [ -n "$window" ]
}
wait_window() { poll 30 find_window; }

# The game pixels of the places the scripts press, by name.
declare -A spot=(
  [title_start]="172 224"        # START on the title
  [instructions_start]="316 324" # START under the instructions: the play field
  [close]="626 14"               # the red X
  [sky]="300 120"                # nothing under the pointer
  [bare]="450 250"               # bare screen on the title, where a press drags the window
  [hull]="400 317"               # the boat's hull
  [sheep]="569 321"              # the sheep on the starting bank
  [seat]="381 269"               # the boat's seat at the starting bank
  [man_start]="481 285"          # the man in the boat at either bank
  [man_goal]="329 285"
)
# at <spot> [scale]: the window pixel of the spot at that scale (1), in the first pixel of
# its block; "x y" for xdotool.
at() {
  local x y
  read -r x y <<<"${spot[$1]:?no place named $1}"
  echo "$((x * ${2:-1})) $((y * ${2:-1}))"
}
# press_on <spot> [scale]: the pointer to the spot and a click there.
press_on() {
  # shellcheck disable=SC2046 # x and y are two words
  xdotool mousemove --window "$window" $(at "$@") click 1
}

# drag_by <window> <x> <y> <dx> <dy> [seconds]: the pointer to x,y of the window, a press
# there, after it that long (0), four moves of dx,dy 50 ms apart, and the release.
drag_by() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 mousedown 1 sleep "${6:-0}"
  for _ in 1 2 3 4; do
    sleep 0.05
    xdotool mousemove_relative -- "$4" "$5"
  done
  sleep 0.1
  xdotool mouseup 1
}
# shows <picture> [scale] [masks] [seconds]: waits up to that long (10 s) for $window to
# show the picture enlarged scale times (1), each mask (x,y,w,h in game pixels; several
# joined with +; - for none) painted black in the shot. The last shot is $work/shot.png,
# or $shots/<picture's name>.png with its difference beside it where shots is set. Says
# how far it differs when it does not show it.
shows() {
  local picture=$1 scale=${2:-1} masks=${3:--} seconds=${4:-10} draw=() diff="" box boxes mx my mw mh
  local name shot want=$work/want.ppm
  name=$(basename "${picture%.*}")
  shot=${shots:+$shots/$name.png}
  shot=${shot:-$work/shot.png}
  if [ "$scale" = 1 ]; then want=$picture; else convert "$picture" -sample "$((scale * 100))%" "$want" || return 1; fi
  if [ "$masks" != - ]; then
    IFS=+ read -ra boxes <<<"$masks"
    for box in "${boxes[@]}"; do
      IFS=, read -r mx my mw mh <<<"$box"
      draw+=(-draw "rectangle $((mx * scale)),$((my * scale)) $(((mx + mw) * scale - 1)),$(((my + mh) * scale - 1))")
    done
  fi
  local deadline=$((SECONDS + seconds)) difference=null:
  [ -n "${shots:-}" ] && difference=$shots/$name-diff.png
  while :; do
    if import -window "$window" "$shot" 2>/dev/null && convert "$shot" -fill black "${draw[@]}" "$work/shot.ppm"; then
      diff=$(compare -metric AE "$work/shot.ppm" "$want" "$difference" 2>&1)
      [ "$diff" = 0 ] && { rm -f "${shots:-/nonexistent}/$name-diff.png"; return 0; }
    fi
    ((SECONDS >= deadline)) && break
    sleep 0.2
  done
  [ -n "${shots:-}" ] || cp "$shot" "${TMPDIR:-/tmp}/zuzaz-window-shot.png" 2>/dev/null
  echo "the window differs from $(basename "$picture") x$scale in $diff pixels (last shot: ${shots:-${TMPDIR:-/tmp}/zuzaz-window-shot.png})"
  return 1
}
