#!/bin/bash
# A whole game played in the real window, as a person would: the title's tint and its
# dead High Scores entry, both STARTs, a full solution, the success panel, Play Again, a
# crossing that leaves the wolf with the sheep, the failure panel, Play Again and the red
# X. After every step the window must show exactly the picture expected_e2e painted from
# the assets, and the disk audio file must hold the cue of that step (or silence).
#
# usage: play_through.sh <zuzaz> <expected_e2e> <failure folder>
set -u
zuzaz=$1
expected=$2
failure_dir=$3

source "$(dirname "$0")/../../tools/xserver.sh"

# Keeps what the failing run saw: every screenshot so far, the expected pictures and,
# when a picture differed, the difference.
fail() {
  echo "FAIL: $*"
  rm -rf "$failure_dir"
  mkdir -p "$failure_dir"
  cp "$work"/shots/* "$work"/*.ppm "$work"/plan.txt "$failure_dir"/ 2>/dev/null
  [ -s "$work/stderr" ] && { echo "--- the game's stderr:"; cat "$work/stderr"; cp "$work/stderr" "$failure_dir/"; }
  echo "screenshots, expected pictures and differences: $failure_dir"
  exit 1
}

shots=$work/shots  # every screenshot kept, for a failure
mkdir -p "$shots"
"$expected" "$work" || fail "cannot write the expected pictures"

start_xserver || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
# With no window manager SDL marks a window borderless only where the atom exists.
xprop -root -f _MOTIF_WM_HINTS 32c -set _MOTIF_WM_HINTS 0 || fail "cannot reach the X server"

# The sound card is a file: 22.05 kHz, two 16-bit channels, silence written as zeros. The
# game opens the device only around its cues, and SDL starts the file afresh at each
# opening, so the device writes into a pipe that adds every opening to the same file.
audio="$work/audio.raw"
bytes_per_second=176400
exec 3> >(exec cat >"$audio")
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/fd/3 "$zuzaz" 2>"$work/stderr" &
game_pid=$!
exec 3>&-
wait_window || fail "no window appeared"
sleep 0.5
[ -s "$audio" ] && fail "the sound device is open while the game is silent"

# ---- the window: size, place, no frame, no taskbar button ----
info=$(xwininfo -id "$window")
field() { awk -v k="$1" 'index($0, k) {print $NF}' <<<"$info"; }
[ "$(field 'Width:') x $(field 'Height:')" = "632 x 434" ] || fail "the window is not 632 x 434: $info"
[ "$(field 'Border width:')" = 0 ] || fail "the window has a border: $info"
left=$(field 'Absolute upper-left X:')
top=$(field 'Absolute upper-left Y:')
((left >= 323 && left <= 325 && top >= 294 && top <= 296)) || fail "the window at $left,$top is not centred on 1280 x 1024"
xwininfo -id "$window" -tree | grep -q 'Parent window id: .*(the root window)' || fail "the window is framed"
props=$(xprop -id "$window")
grep -Eq '^_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = 0x2, 0x0, 0x0' <<<"$props" || fail "the window asks for decorations"
grep -q '^_NET_WM_STATE(ATOM) = .*_NET_WM_STATE_SKIP_TASKBAR' <<<"$props" || fail "the window has a taskbar button"

# ---- the steps ----
size() { stat -c %s "$audio" 2>/dev/null || echo 0; }

# The sound from byte $1 up to the file's end once it holds $2 more seconds of sound than
# at byte $3, or once it has stopped growing for a second (the device is closed: all
# silence from there on): "<first ms> <last ms>" of what is not silence, or "none".
sound_after() {
  local want=$(($3 + $2 * bytes_per_second / 10))  # $2 in tenths of a second
  local now last=-1 still=0 deadline=$((SECONDS + 10))
  while now=$(size) && ((now < want)); do
    if ((now == last)); then
      ((++still >= 10)) && break
    else
      still=0 last=$now
    fi
    ((SECONDS >= deadline)) && { echo "stalled"; return; }
    sleep 0.1
  done
  "$expected" --burst "$audio" "$1" "$(size)"
}

# Checks the sound of a step that began when the file held $1 bytes.
heard() {
  local sound=$1 from=$2 name=$3 now burst first last
  now=$(size)
  case $sound in
    click | quiet)
      burst=$(sound_after "$from" 3 "$now") ;;  # a click is 60 ms long
    end)
      burst=$(sound_after "$from" 12 "$now") ;;  # the end cue lasts a second
    *) return 0 ;;
  esac
  read -r first last <<<"$burst"
  echo "  sound: $sound ($([ "$first" = none ] && echo silence || echo "$burst ms"))"
  case $sound in
    quiet) [ "$first" = none ] || fail "$name: a sound played ($burst ms after the step began)" ;;
    click)
      if ! { [ "$first" != none ] && [ "$first" != stalled ] && ((last - first < 300)); }; then
        fail "$name: no click cue (sound: $burst)"
      fi ;;
    end)
      if ! { [ "$first" != none ] && [ "$first" != stalled ] && ((last - first >= 700)); }; then
        fail "$name: no end cue of about a second (sound: $burst)"
      fi ;;
  esac
}

steps=0
start=$SECONDS
while read -r action x y name sound masks; do
  from=$(size)
  case $action in
    move) xdotool mousemove --window "$window" "$x" "$y" ;;
    click) xdotool mousemove --window "$window" "$x" "$y" click 1 ;;
    wait) ;;
    close)
      xdotool mousemove --window "$window" "$x" "$y" click 1
      # shellcheck disable=SC2016  # expanded by eval at each try, not here
      poll 10 eval '! kill -0 "$game_pid" 2>/dev/null' || fail "the red X did not end the game"
      wait "$game_pid"
      status=$?
      game_pid=""
      [ "$status" = 0 ] || fail "the red X ended the game with status $status"
      continue ;;
    *) fail "unknown step in the plan: $action" ;;
  esac
  shows "$work/$name.ppm" 1 "$masks" || fail "checkpoint $name (after: $action at $x,$y)"
  echo "$name: shown"
  heard "$sound" "$from" "$name"
  steps=$((steps + 1))
done <"$work/plan.txt"
[ -z "$game_pid" ] || fail "the plan did not end the game"
if [ -n "${ZUZAZ_E2E_SHOTS:-}" ]; then  # to look at a passing run's screenshots
  mkdir -p "$ZUZAZ_E2E_SHOTS" && cp "$work"/shots/* "$work"/*.ppm "$ZUZAZ_E2E_SHOTS"/
fi
echo "played $steps steps in $((SECONDS - start)) s; the red X ended the game with status 0"
