# shellcheck shell=bash
# Sourced first by a test that runs in a session bus of its own: the script starts again
# inside dbus-run-session (the bus and whatever it starts go with the test), bounded in
# time so that a bus that never lets go cannot hold the test past its limit.
if [ -z "${ZUZAZ_OWN_BUS:-}" ]; then
  ZUZAZ_OWN_BUS=1 exec timeout 170 dbus-run-session -- "$0" "$@"
fi
