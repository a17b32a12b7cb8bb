#!/bin/bash
# The window with a desktop bus that is missing or does not answer: the game shows its
# first frame, takes keys at once (Tab and Return on the title bring the instructions)
# and ends promptly on SIGTERM, saying at most one line. Cases: the screen readers'
# bridge turned off, no session bus, an accessibility bus (AT_SPI_BUS_ADDRESS) that takes
# connections and never answers, and a session bus whose accessibility registry, or whose
# accessibility service, is stopped (SIGSTOP) after it started. Runs in a session bus of its own on a
# private X server with openbox.
#
# usage: silent_bus_test.sh <zuzaz> <expected_screens>
set -u
source "$(dirname "$0")/own_bus.sh"
zuzaz=$1
expected_screens=$2
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/reader_session.sh"

stopped=()  # processes of this session's bus stopped by the test, let go at exit
silent_pid=""
# shellcheck disable=SC2317 # runs at exit
cleanup() {
  local pid
  for pid in "${stopped[@]}"; do kill -CONT "$pid" 2>/dev/null; done
  [ -n "$silent_pid" ] && kill "$silent_pid" 2>/dev/null
  xserver_cleanup
}
trap cleanup EXIT

# pid_on <bus address or --session> <name>: the process that owns the name on that bus.
pid_on() {
  local bus=(--session)
  [ "$1" = --session ] || bus=(--address "$1")
  gdbus call "${bus[@]}" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$2" | tr -dc 0-9
}

# A socket that takes connections and never says a word.
/usr/bin/python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(8)
held = []
while True:
    held.append(s.accept())
' "$work/silent" &
silent_pid=$!
poll 10 test -S "$work/silent" || fail "the silent socket did not come up"

# This session's accessibility bus, and its registry, started as a desktop starts them.
a11y=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress |
  sed -n "s/^('\(.*\)',)$/\1/p")
[ -n "$a11y" ] || fail "no accessibility bus in the test's session"
gdbus call --address "$a11y" --dest org.a11y.atspi.Registry --object-path /org/a11y/atspi/registry \
  --method org.freedesktop.DBus.Peer.Ping >/dev/null || fail "the accessibility registry does not start"
launcher_pid=$(pid_on --session org.a11y.Bus)
registry_pid=$(pid_on "$a11y" org.a11y.atspi.Registry)
{ [ -n "$launcher_pid" ] && [ -n "$registry_pid" ]; } || fail "cannot find the accessibility bus's processes"

start_desktop 1280x1024 openbox
xdotool mousemove 0 0
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
# "<case> <a process to stop first, or -> <the game's environment...>"
while read -r case stop vars; do
  if [ "$stop" != - ]; then
    kill -STOP "$stop" && stopped+=("$stop")
  fi
  echo "$SECONDS s: $case"
  # shellcheck disable=SC2086 # one word a variable
  start_game $vars
  poll 5 has_focus || fail "$case: the window does not have the focus"
  shows "$work/title.ppm" || fail "$case: the title screen"
  xdotool key Tab Return
  shows "$work/instructions.ppm" || fail "$case: Tab and Return on the title"
  kill -TERM "$game_pid"
  for ((i = 0; i < 20; ++i)); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "$case: the game did not end within 2 s of SIGTERM"
  game_ends || fail "$case: the game did not end"
  [ "$status" = 0 ] || fail "$case: ended with status $status"
  (($(wc -l <"$work/stderr") <= 1)) || fail "$case: more than one line on stderr"
done <<CASES
bridge-off - NO_AT_BRIDGE=1
no-session-bus - -u DBUS_SESSION_BUS_ADDRESS
silent-accessibility-bus - AT_SPI_BUS_ADDRESS=unix:path=$work/silent
registry-stopped $registry_pid
a11y-service-stopped $launcher_pid
CASES
echo "silent bus test passed"
