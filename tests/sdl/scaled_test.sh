#!/bin/bash
# The window at a whole-number scale, under a real window manager: the scale each desktop
# setting asks for (and what a screen too small for it allows), the window centred at
# that size, a short play at scales 1, 2 and 3 whose every screen is the headless screen
# enlarged, each game pixel an exact block, clicked at the enlarged places, and the hand
# cursor enlarged the same way.
#
# usage: scaled_test.sh <zuzaz> <expected_screens> <cursor_image>
set -u
zuzaz=$1
expected_screens=$2
cursor_image=$3
source "$(dirname "$0")/desktop.sh"

start_desktop 3840x2160
echo "$SECONDS s: scale sources"
screen_w=3840 screen_h=2160

# ---- the scale from each source: "<expected scale> <xrdb text or -> <VAR=value...>" ----
while read -r want resources vars; do
  if [ "$resources" = - ]; then xrdb -remove; else echo "${resources//_/ }" | xrdb -load; fi
  # shellcheck disable=SC2086 # the variables are separate words
  start_game $vars
  read -r left top width height <<<"$(geometry)"
  case="scale $want from [${vars:-nothing}] with resources [$resources]"
  [ "$width x $height" = "$((632 * want)) x $((434 * want))" ] || fail "$case: the window is $width x $height"
  [ "$left,$top" = "$(((screen_w - 632 * want) / 2)),$(((screen_h - 434 * want) / 2))" ] ||
    fail "$case: the window at $left,$top is not centred"
  stop_game
done <<'CASES'
1 -
2 - GDK_SCALE=2
3 - GDK_SCALE=3
1 - GDK_SCALE=1.5
2 Xft.dpi:_192
2 Xft.dpi:_144
1 Xft.dpi:_120
3 Xft.dpi:_288.0
2 Xft.dpi:_192 GDK_SCALE=nonsense
3 Xft.dpi:_192 GDK_SCALE=3
3 - GDK_SCALE=2 ZUZAZ_SCALE=3
1 Xft.dpi:_192 GDK_SCALE=2 ZUZAZ_SCALE=1
2 - GDK_SCALE=2 ZUZAZ_SCALE=0
1 - ZUZAZ_SCALE=-2
1 - ZUZAZ_SCALE=9
1 - ZUZAZ_SCALE=99999999999999999999
1 - ZUZAZ_SCALE=
2 - ZUZAZ_SCALE=2
4 - ZUZAZ_SCALE=8
CASES
xrdb -remove

echo "$SECONDS s: play"
# ---- the same play at each scale ----
for scale in 1 2 3; do
  start_game ZUZAZ_SCALE=$scale
  play_plan "$scale" "scale $scale"
  stop_game
  [ "$status" = 0 ] || fail "scale $scale: ended with status $status"
done

echo "$SECONDS s: hand cursor"
# ---- the hand over START at each scale: N times the size of the hand at scale 1, each of
# its pixels an exact block, the hot spot at the top-left of its pixel's block ----
hand_changed() {
  hand=$("$cursor_image" "$work/hand$scale.pam") && [ "$hand" != "$arrow" ]
}
for scale in 1 2 3; do
  start_game ZUZAZ_SCALE=$scale
  xdotool mousemove --window "$window" 5 5
  shows "$work/title.ppm" "$scale" || fail "scale $scale: title screen"
  arrow=$("$cursor_image" "$work/arrow.pam") || fail "cannot read the cursor"
  xdotool mousemove --window "$window" $((172 * scale)) $((224 * scale))
  poll 5 hand_changed || fail "scale $scale: the cursor over START stays $arrow"
  read -r width height hot_x hot_y <<<"$hand"
  if [ "$scale" = 1 ]; then
    hand1=("$width" "$height" "$hot_x" "$hot_y")
  else
    want="$((hand1[0] * scale)) $((hand1[1] * scale)) $((hand1[2] * scale)) $((hand1[3] * scale))"
    [ "$hand" = "$want" ] || fail "scale $scale: the hand is $hand (size, hot spot), not $want"
    convert "$work/hand1.pam" -sample "$((scale * 100))%" "$work/want.pam"
    diff=$(compare -metric AE "$work/hand$scale.pam" "$work/want.pam" null: 2>&1)
    [ "$diff" = 0 ] || fail "scale $scale: the hand differs from the hand at scale 1 enlarged in $diff pixels"
  fi
  stop_game
done

echo "$SECONDS s: small screens"
# ---- a screen too small for the scale asked for ----
start_desktop 1280x1024
start_game ZUZAZ_SCALE=3
read -r _ _ width height <<<"$(geometry)"
[ "$width x $height" = "1264 x 868" ] || fail "scale 3 on 1280 x 1024 is a $width x $height window, not scale 2"
stop_game
start_desktop 1200x800
start_game GDK_SCALE=2
read -r _ _ width height <<<"$(geometry)"
[ "$width x $height" = "632 x 434" ] || fail "scale 2 on 1200 x 800 is a $width x $height window, not scale 1"
stop_game

echo "scaled window test passed"
