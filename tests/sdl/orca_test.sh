#!/bin/bash
# Orca reads the real window: Tab on the title makes it say "START" and "push button", and
# the sheep loaded by keys makes it say so. Orca runs headless in a session bus of its own,
# its speech going through speech-dispatcher's generic module into a file (no sound device
# needed); it is stopped by its PID.
#
# usage: orca_test.sh <zuzaz> <expected_screens>
set -u
source "$(dirname "$0")/own_bus.sh"
zuzaz=$1
expected_screens=$2
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/reader_session.sh"

said=$work/said.txt
orca_pid=""
stop_orca() {
  [ -n "$orca_pid" ] || return 0
  kill -TERM "$orca_pid" 2>/dev/null
  # Orca may not heed TERM while idle.
  for ((i = 0; i < 50; ++i)); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$orca_pid" 2>/dev/null
  wait "$orca_pid" 2>/dev/null
  orca_pid=""
}
# shellcheck disable=SC2317 # runs at exit
orca_cleanup() {
  stop_orca
  # The speech server this session spawned, by the PID it wrote.
  [ -s "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" ] &&
    kill "$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid")" 2>/dev/null
  xserver_cleanup
}
trap orca_cleanup EXIT
fail_logs="$said $work/orca.log"

# Speech goes into the file, one utterance a line; the speech server's own audio is ALSA's
# null device (it will not start without one).
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
AddModule "said" "sd_generic" "said.conf"
DefaultModule said
DefaultLanguage "en"
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogDir "$work"
EOF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/said.conf" <<EOF
GenericExecuteSynth "echo \'\$DATA\' >> $said"
AddVoice "en" "MALE1" "en"
DefaultVoice "en"
GenericLanguage "en" "en" "utf-8"
EOF
: >"$said"

# says <seconds> <text>: waits that long for Orca to have said the text.
says() { poll "$1" grep -qF -- "$2" "$said"; }

start_desktop 1280x1024 openbox
xdotool mousemove 0 0
orca --replace >"$work/orca.log" 2>&1 &
orca_pid=$!
says 30 "Screen reader on" || fail "Orca did not start speaking"
start_game
on_bus 30 || fail "the game did not show on the accessibility bus"
sleep 1
: >"$said"
xdotool key Tab
says 10 "START" || fail "Tab on the title: Orca did not say START"
says 5 "push button" || fail "Tab on the title: Orca did not say push button"
xdotool key Return
says 10 "The instructions" || fail "Return on START: Orca did not say the instructions"
# Each key once Orca has said what the one before brought, as a listener would.
: >"$said"
xdotool key Tab
says 10 "START" || fail "Tab on the instructions: Orca did not say START"
xdotool key Return
says 10 "A new game." || fail "the play field: Orca did not say a new game began"
for ((tabs = 0; tabs < 12; ++tabs)); do
  xdotool key Tab
  says 3 "sheep, on the right bank" && break
done
grep -qF "sheep, on the right bank" "$said" || fail "Tab did not reach the sheep"
: >"$said"
xdotool key Return
says 10 "The sheep is in the boat." || fail "Orca did not say the sheep was loaded"
[ "$(grep -cF "The sheep is in the boat." "$said")" = 1 ] || fail "Orca said the sheep's sentence more than once"
stop_orca
stop_game
echo "Orca test passed"
