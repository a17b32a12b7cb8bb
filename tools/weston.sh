# shellcheck shell=bash
# Sourced after tools/xserver.sh by what runs the game on weston: weston's runtime folder
# (XDG_RUNTIME_DIR) and its settings in the scratch folder, and weston itself nested in
# the private X server, with its software renderer and its socket $weston_socket.
# shellcheck disable=SC2154,SC2034 # work, companion_pid: tools/xserver.sh's; weston_failure: the caller's
: "${work:?}"
weston_socket=zuzaz-test
export XDG_RUNTIME_DIR=$work/runtime  # the screen readers' session may have made it already
[ -d "$XDG_RUNTIME_DIR" ] || mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff000000\nlocking=false\n' >"$work/weston.ini"

# start_weston <width> <height> <weston options...>: weston's X11 backend, one output of
# that many points (the options name the shell, a scale, XWayland), its log in
# $work/weston.log; stops the one started before. Sets companion_pid and output (weston's
# X window); false, with weston_failure saying why, when either does not come.
start_weston() {
  local width=$1 height=$2
  shift 2
  if [ -n "$companion_pid" ]; then
    kill "$companion_pid" 2>/dev/null
    wait "$companion_pid" 2>/dev/null
  fi
  rm -f "$XDG_RUNTIME_DIR/$weston_socket"*
  # weston's X11 output follows the pointer by its moves from where it entered the window:
  # one already in there when the window opens is lost, and every later place is off by
  # where weston thought it was. So the pointer waits in the X server's far corner, outside
  # the window, and enters after.
  local screen_w screen_h
  read -r screen_w screen_h <<<"$(xdotool getdisplaygeometry)"
  xdotool mousemove $((screen_w - 1)) $((screen_h - 1))
  weston --backend=x11-backend.so --use-pixman --width="$width" --height="$height" "$@" --socket="$weston_socket" \
    --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
  companion_pid=$!
  output=""
  weston_failure="weston did not start"
  poll 20 test -S "$XDG_RUNTIME_DIR/$weston_socket" || return 1
  weston_failure="weston's output did not show"
  poll 20 find_weston_output || return 1
  weston_failure=""
}
find_weston_output() {
  output=$(xdotool search --classname weston 2>/dev/null | head -1)
  [ -n "$output" ]
}
