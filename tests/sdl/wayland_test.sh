#!/bin/bash
# The window on a native Wayland desktop (weston, its screen a window in a private X
# server, no XWayland): at the output's scale unless a setting asks for another, each game
# pixel an exact block of the output's pixels, the window lowered to fit, the pointer
# mapped back from the output's points, a short play at the output's scale whose every
# screen is the headless screen enlarged, a drag that moves the window from bare screen
# but not from a hotspot, and commits that damage no more than the clock while the play
# field idles.
#
# usage: wayland_test.sh <zuzaz> <expected_screens>
# shellcheck disable=SC2046 # at gives x and y as two words
set -u
zuzaz=$1
expected_screens=$2
source "$(dirname "$0")/../../tools/xserver.sh"
source "$(dirname "$0")/../../tools/weston.sh"
export SDL_AUDIODRIVER=dummy
unset GDK_SCALE ZUZAZ_SCALE SDL_VIDEODRIVER

fail_logs=$work/weston.log

"$expected_screens" "$work" || fail "cannot write the expected screens"
points_w=960 points_h=660 # the output in points
xserver_w=3100 xserver_h=2200
xserver_screen=${xserver_w}x$xserver_h start_xserver || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

# weston_at <output scale> [shell]: weston on one output of that scale, with its kiosk
# shell (which centres the window) or the one named; sets output (weston's X window), pixels_w, pixels_h.
weston_at() {
  output_scale=$1
  start_weston $points_w $points_h --shell="${2:-kiosk-shell.so}" --scale="$output_scale" || fail "$weston_failure"
  pixels_w=$((points_w * output_scale)) pixels_h=$((points_h * output_scale))
}

# start_game [VAR=value...]: the game on weston alone, with these in its environment.
start_game() {
  env -u DISPLAY WAYLAND_DISPLAY="$weston_socket" "$@" "$zuzaz" 2>"$work/stderr" &
  game_pid=$!
}
stop_game() {
  kill -TERM "$game_pid" 2>/dev/null
  wait "$game_pid"
  status=$?
  game_pid=""
}

# place <scale>: sets left, top (output pixels) of the game's window at that scale, which
# the kiosk shell centres on the output; the window is the game's size at the scale in
# whole points.
place() {
  local points_wide=$(((632 * $1 + output_scale - 1) / output_scale))
  local points_high=$(((434 * $1 + output_scale - 1) / output_scale))
  local left_points=$(((points_w - points_wide) / 2)) top_points=$(((points_h - points_high) / 2))
  left=$((left_points * output_scale)) top=$((top_points * output_scale))
}

# shows <picture> <scale> [mask x,y,w,h or -]: waits up to 10 s for the output to show the
# picture (a headless screen) enlarged scale times in the window's place, with a black
# border around it, the mask painted black in both. The pointer is first parked in the
# output's bottom-right corner, out of the way.
shows() {
  local picture=$1 scale=$2 mask=${3:--} draw=() diff="" i mx my mw mh w h
  place "$scale"
  w=$((632 * scale + 8)) h=$((434 * scale + 8))
  if [ "$mask" != - ]; then
    IFS=, read -r mx my mw mh <<<"$mask"
    draw=(-fill black -draw "rectangle $((mx * scale + 4)),$((my * scale + 4)) $(((mx + mw) * scale + 3)),$(((my + mh) * scale + 3))")
  fi
  convert -size "${w}x$h" xc:black \( "$picture" -sample "$((scale * 100))%" \) -geometry +4+4 -composite "${draw[@]}" \
    "$work/want.ppm" || return 1
  xdotool mousemove --window "$output" $((pixels_w - 1)) $((pixels_h - 1))
  for ((i = 0; i < 50; ++i)); do
    if import -window "$output" -crop "${w}x$h+$((left - 4))+$((top - 4))" +repage -depth 8 "$work/shot.ppm" 2>/dev/null &&
      [ -n "${draw[*]}" ] && convert "$work/shot.ppm" "${draw[@]}" "$work/shot.ppm"; then :; fi
    diff=$(compare -metric AE "$work/shot.ppm" "$work/want.ppm" null: 2>&1)
    [ "$diff" = 0 ] && return 0
    sleep 0.2
  done
  convert "$work/shot.ppm" "${TMPDIR:-/tmp}/zuzaz-wayland-shot.png" 2>/dev/null
  echo "the output differs from $(basename "$picture") x$scale in $diff pixels (last shot: ${TMPDIR:-/tmp}/zuzaz-wayland-shot.png)"
  return 1
}

# click <x> <y> <scale>: a click on game pixel x, y in the window at that scale, at the
# last output pixel of the pixel's block (weston hands the game points, each output_scale
# pixels wide). The press waits a moment after the move: a press at once, as the pointer
# enters, was seen to reach no window.
click() {
  place "$3"
  xdotool mousemove --window "$output" $((left + $1 * $3 + $3 - 1)) $((top + $2 * $3 + $3 - 1)) sleep 0.1 click 1
}

# ---- the scale: "<output scale> <expected scale> <VAR=value...>"; a click on the title's
# START must bring the instructions ----
while read -r output_want want vars; do
  [ "${output_scale:-}" = "$output_want" ] || weston_at "$output_want"
  case="scale $want on a scale $output_want output with [${vars:-nothing}]"
  echo "$SECONDS s: $case"
  # shellcheck disable=SC2086 # the variables are separate words
  start_game $vars
  shows "$work/title.ppm" "$want" || fail "$case: title screen"
  click $(at title_start) "$want"
  shows "$work/instructions.ppm" "$want" || fail "$case: START on the title"
  stop_game
  [ "$status" = 0 ] || fail "$case: ended with status $status"
  [ -s "$work/stderr" ] && fail "$case: text on stderr"
done <<'CASES'
2 2
2 3 ZUZAZ_SCALE=3
2 1 ZUZAZ_SCALE=1
2 3 GDK_SCALE=3
2 3 ZUZAZ_SCALE=4
1 1
3 3
CASES

# ---- a short play at the output's scale ----
echo "$SECONDS s: play"
weston_at 2
start_game
while read -r action x y name mask; do
  case $action in
    move) place 2 && xdotool mousemove --window "$output" $((left + x * 2 + 1)) $((top + y * 2 + 1)) ;;
    click) click "$x" "$y" 2 ;;
  esac
  shows "$work/$name.ppm" 2 "$mask" || fail "play: $name"
done <"$work/plan.txt"
stop_game
[ "$status" = 0 ] || fail "play: ended with status $status"

echo "$SECONDS s: drag"
# ---- dragging, on weston's desktop shell (black, no panel), which places the window itself ----
# window_at: "<left> <top>" of the window on the output, the pointer parked out of the way;
# nothing while no window of the game's size at scale 2 shows.
window_at() {
  xdotool mousemove --window "$output" $((pixels_w - 1)) $((pixels_h - 1))
  sleep 0.3
  import -window "$output" "$work/shot.png" &&
    convert "$work/shot.png" -fill black -draw "rectangle $((pixels_w - 100)),$((pixels_h - 100)) $pixels_w,$pixels_h" \
      -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d + | sed -n 's/^1264 868 //p'
}
# drag <game x> <game y>: a press there (at scale 2), four moves of dx, dy output pixels
# and the release.
drag() { drag_by "$output" $((left + $1 * 2 + 1)) $((top + $2 * 2 + 1)) "$dx" "$dy"; }
weston_at 2 desktop-shell.so
start_game
shows_somewhere() { read -r left top <<<"$(window_at)" && [ -n "$top" ]; }
poll 10 shows_somewhere || fail "drag: no window"
# The shell puts the window anywhere on the output: the drag goes the way there is room.
dx=20 dy=10
((left + 1264 + 4 * dx > pixels_w)) && dx=-20
((top + 868 + 4 * dy > pixels_h)) && dy=-10
drag $(at bare)
want="$((left + 4 * dx)) $((top + 4 * dy))"
[ "$(window_at)" = "$want" ] || fail "drag: a drag on bare screen from $left $top moved the window to $(window_at), not $want"
read -r left top <<<"$want"
drag $(at title_start)
[ "$(window_at)" = "$left $top" ] || fail "drag: a drag from START moved the window from $left $top to $(window_at)"
stop_game

echo "$SECONDS s: damage"
# ---- idling on the play field, each commit damages no more than the clock's read-out ----
clock=297,25,257,33  # the running clock's read-out, in game pixels
weston_at 2
start_game WAYLAND_DEBUG=client
shows "$work/title.ppm" 2 || fail "damage: title screen"
click $(at title_start) 2
shows "$work/instructions.ppm" 2 || fail "damage: START on the title"
click $(at instructions_start) 2
place 2 && xdotool mousemove --window "$output" $((left + 600)) $((top + 120))  # the sky
sleep 2
from=$(wc -l <"$work/stderr")
sleep 2
stop_game
# Each commit's damage, one rectangle a line: "<surface> <x> <y> <w> <h>".
tail -n +"$from" "$work/stderr" | awk '
  match($0, /-> wl_surface@[0-9]+\.(damage|damage_buffer|commit)\(/) {
    split(substr($0, RSTART + 14), p, /[.(]/)
    surface = p[1]
    if (p[2] == "commit") { printf "%s", pending[surface]; pending[surface] = ""; next }
    rect = substr($0, index($0, "(") + 1); gsub(/[ )]/, "", rect); gsub(/,/, " ", rect)
    pending[surface] = pending[surface] surface " " rect "\n"
  }' >"$work/damage"
commits=$(wc -l <"$work/damage")
((commits >= 20)) || fail "damage: $commits damaged commits in 2 s on the play field, not the clock's 20 a second"
IFS=, read -r cx cy cw ch <<<"$clock"
l=$((cx * 2)) t=$((cy * 2)) r=$(((cx + cw) * 2)) b=$(((cy + ch) * 2))  # in buffer pixels
outside=$(awk -v l=$l -v t=$t -v r=$r -v b=$b '$2 < l || $3 < t || $2 + $4 > r || $3 + $5 > b' "$work/damage" | head -3)
[ -z "$outside" ] || fail "damage: a commit damaged more than the clock ($l,$t to $r,$b): $outside"

echo "wayland test passed"
