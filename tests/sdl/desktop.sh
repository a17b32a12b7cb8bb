# shellcheck shell=bash
# Sourced by the window tests that run the game on a desktop: a private X server (see
# tools/xserver.sh) with a real window manager, and the game in it at a scale; the
# window's helpers (shows, press_on, ...) come from tools/xserver.sh.
#
# Needs $zuzaz and $expected_screens set before sourcing; sets $status (see game_ends).
: "${zuzaz:?}" "${expected_screens:?}"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xserver.sh"
export SDL_AUDIODRIVER=dummy
unset GDK_SCALE ZUZAZ_SCALE

# start_desktop [WxH] [window manager]: a new X server (the last one goes) running the
# window manager (openbox unless named, or i3; "none" for none), the expected screens written.
start_desktop() {
  [ -n "$companion_pid" ] && kill "$companion_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
  companion_pid="" xvfb_pid=""
  rm -f "$work/display"
  [ -s "$work/plan.txt" ] || "$expected_screens" "$work" || fail "cannot write the expected screens"
  xserver_screen=${1:-1280x1024}
  start_xserver || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  case ${2:-openbox} in
    none) xprop -root -f _MOTIF_WM_HINTS 32c -set _MOTIF_WM_HINTS 0 || fail "cannot reach the X server" ;;
    openbox) openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$work/wm.log" 2>&1 & companion_pid=$! ;;
    i3)  # a tiling window manager: the game must float at its size; Alt+F4 closes, as elsewhere
      printf 'bindsym Mod1+F4 kill\nfocus_follows_mouse no\n' >"$work/i3.config"
      i3 -c "$work/i3.config" >"$work/wm.log" 2>&1 & companion_pid=$! ;;
    *) "$2" >"$work/wm.log" 2>&1 & companion_pid=$! ;;
  esac
  [ -z "$companion_pid" ] || poll 20 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    fail "the window manager did not start: $(cat "$work/wm.log")"
}

# start_game [VAR=value...]: the game with these in its environment; sets game_pid, window.
# shellcheck disable=SC2120 # the environment is optional
start_game() {
  env "$@" "$zuzaz" 2>"$work/stderr" &
  game_pid=$!
  wait_window || fail "no window appeared"
}

# geometry: "<left> <top> <width> <height>" of the window on the screen.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X:/ {l = $4} /Absolute upper-left Y:/ {t = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print l, t, w, h}'
}

# play_plan <scale> <what>: the short play of plan.txt in the window at that scale, each
# screen against the headless host's; a click lands on the last window pixel of its game
# pixel's block.
play_plan() {
  local scale=$1 action x y name mask px py
  while read -r action x y name mask; do
    px=$((x * scale + scale - 1)) py=$((y * scale + scale - 1))
    case $action in
      move) xdotool mousemove --window "$window" "$px" "$py" ;;
      click) xdotool mousemove --window "$window" "$px" "$py" click 1 ;;
    esac
    shows "$work/$name.ppm" "$scale" "$mask" || fail "$2: $name"
  done <"$work/plan.txt"
}

stop_game() {
  kill -TERM "$game_pid" 2>/dev/null
  game_ends || fail "the game did not end on SIGTERM"
}
