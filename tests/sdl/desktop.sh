# shellcheck shell=bash
# Sourced by the window tests that run the game on a desktop: a private X server (see
# tools/xserver.sh) with a real window manager, and the game in it at a scale.
#
# Needs $zuzaz and $expected_screens set before sourcing; sets $status (see game_ends).
: "${zuzaz:?}" "${expected_screens:?}"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xserver.sh"
export SDL_AUDIODRIVER=dummy
unset GDK_SCALE ZUZAZ_SCALE

# start_desktop [WxH] [window manager]: a new X server (the last one goes) running the
# window manager (openbox unless named; "none" for none), the expected screens written.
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
  window=""
  poll 20 find_window || fail "no window appeared"
}
find_window() {
  window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1)
  [ -n "$window" ]
}

# geometry: "<left> <top> <width> <height>" of the window on the screen.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X:/ {l = $4} /Absolute upper-left Y:/ {t = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print l, t, w, h}'
}

# shows <picture> [scale] [mask x,y,w,h or -]: waits up to 10 s for the window to show the
# picture (a headless screen) enlarged scale times, the mask painted black in the shot.
shows() {
  local picture=$1 scale=${2:-1} mask=${3:--} draw=() diff="" i mx my mw mh
  convert "$picture" -sample "$((scale * 100))%" "$work/want.ppm" || return 1
  if [ "$mask" != - ]; then
    IFS=, read -r mx my mw mh <<<"$mask"
    draw=(-fill black -draw "rectangle $((mx * scale)),$((my * scale)) $(((mx + mw) * scale - 1)),$(((my + mh) * scale - 1))")
  fi
  for ((i = 0; i < 50; ++i)); do
    if import -window "$window" "$work/shot.png" 2>/dev/null && convert "$work/shot.png" "${draw[@]}" "$work/shot.ppm"; then
      diff=$(compare -metric AE "$work/shot.ppm" "$work/want.ppm" null: 2>&1)
      [ "$diff" = 0 ] && return 0
    fi
    sleep 0.2
  done
  cp "$work/shot.png" "${TMPDIR:-/tmp}/zuzaz-window-shot.png" 2>/dev/null
  echo "the window differs from $(basename "$picture") x$scale in $diff pixels (last shot: ${TMPDIR:-/tmp}/zuzaz-window-shot.png)"
  return 1
}

stop_game() {
  kill -TERM "$game_pid" 2>/dev/null
  game_ends || fail "the game did not end on SIGTERM"
}
