# shellcheck shell=bash
# Sourced by the Windows tests: Wine in the run's own prefix, quiet, writing nothing into
# the home folder, every wait bounded. Needs $WINEPREFIX set (prefix.sh made it).
: "${WINEPREFIX:?}"
export WINEPREFIX
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"  # no Mono or Gecko prompt, no desktop entries
export WINEDEBUG=-all
unset GDK_SCALE ZUZAZ_SCALE

# wine_stop: ends every Windows program of the prefix and its server.
wine_stop() {
  timeout 20 wineserver -k 2>/dev/null
  timeout 20 wineserver -w 2>/dev/null
}

# wine_reg <reg arguments...>: Wine's reg.exe, bounded.
wine_reg() {
  timeout 60 wine reg "$@" >/dev/null 2>&1
}

# set_dpi <dots per inch>: what Wine tells programs of the monitor (96 at 100 %).
set_dpi() {
  wine_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
}

# program_from_zip <zip>: the zip unpacked into $work/zip; sets zuzaz to its zuzaz.exe.
# shellcheck disable=SC2154,SC2034 # $work comes from the test; it reads zuzaz
program_from_zip() {
  unzip -q "$1" -d "$work/zip" || fail "cannot unzip $1"
  zuzaz=$(echo "$work"/zip/*/zuzaz.exe)
  [ -f "$zuzaz" ] || fail "no zuzaz.exe in the zip"
}

# The game's window, for the desktop's helpers (after tests/sdl/desktop.sh): Wine names
# its X class after the program's file.
find_window() {
  window=$(xdotool search --onlyvisible --class zuzaz.exe 2>/dev/null | head -1)
  [ -n "$window" ]
}
# start_game [VAR=value...]: $zuzaz under Wine, started from elsewhere than its own folder
# (it finds its cues by its own path); sets game_pid, window.
# shellcheck disable=SC2154,SC2034 # $work and $zuzaz come from the test; it reads game_pid
start_game() {
  (cd "$work" && exec env "$@" wine "$zuzaz") 2>"$work/stderr" &
  game_pid=$!
  window=""
  poll 90 find_window || fail "no window appeared"  # Wine starts slowly on a busy machine
}
