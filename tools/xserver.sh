# shellcheck shell=bash
# Sourced by the scripts that run the game in a private X server: a scratch folder that
# goes at exit with the server and the game, polling, and the server itself.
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
