# shellcheck shell=bash
# Sourced by the screen-reader tests after desktop.sh: a home and XDG folders of their own
# in the scratch folder, so that nothing of the user's (settings, a running reader) counts.
# shellcheck disable=SC2154 # work: tools/xserver.sh's
: "${work:?}"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_STATE_HOME=$work/home/.local/state XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset NO_AT_BRIDGE
# The session bus was started before these folders were chosen: what it starts on demand
# (the accessibility bus and its registry) gets them too, else two tests at once would
# share one accessibility bus socket in the real home's cache.
dbus-update-activation-environment HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR ||
  echo "reader_session.sh: the session bus kept its own environment" >&2

# on_bus <seconds>: waits that long for the game to show on the accessibility bus (its
# bridge starts once the bus has answered a thread of its own, after the first frame).
on_bus() {
  timeout "$1" /usr/bin/python3 -c '
import time
import pyatspi
from gi.repository import GLib

context = GLib.MainContext.default()
while True:
    while context.pending():
        context.iteration(False)
    if any(a is not None and a.name == "Zuzaz" for a in pyatspi.Registry.getDesktop(0)):
        break
    time.sleep(0.05)
' 2>/dev/null
}
