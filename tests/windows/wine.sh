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
