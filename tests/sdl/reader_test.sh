#!/bin/bash
# The real window read by a screen reader's client (AT-SPI, reader_client.py): its tree on
# each screen, Tab's focus events, and a whole game played by the client's clicks against
# the headless host's screens. Runs in a session bus of its own (dbus-run-session), on
# a private X server with openbox, HOME and the XDG folders in the scratch folder.
#
# usage: reader_test.sh <zuzaz> <expected_screens> <reader_screens>
set -u
source "$(dirname "$0")/own_bus.sh"
zuzaz=$1
expected_screens=$2
reader_screens=$3
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/reader_session.sh"

"$reader_screens" "$work" || fail "cannot write the screens of the play by clicks"
start_desktop 1280x1024 openbox
xdotool mousemove 0 0
start_game
timeout 120 /usr/bin/python3 "$(dirname "$0")/reader_client.py" "$work" "$window" || fail "the screen reader's client"
grep -v "^$" "$work/stderr" && fail "the game said something on stderr"
stop_game
echo "screen reader test passed"
