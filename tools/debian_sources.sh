# shellcheck shell=bash
# Fetches Debian source packages into a folder of unpacked trees, with a private package
# list that leaves the machine's apt configuration alone. Sourced by web/build and
# windows/build.
#
#   zuzaz_fetch_sources <folder> <source>:<binary>:<tree> ...
#
# unpacks the source package <source> into <folder>/<tree> unless that tree is there
# already: the version of the installed <binary> package, as Debian patches it, or where
# that exact version is no longer on the mirror, the newest one of the release.
zuzaz_fetch_sources() {
  local sources=$1
  shift
  local wanted=() entry
  for entry in "$@"; do
    [ -d "$sources/${entry##*:}" ] || wanted+=("$entry")
  done
  [ ${#wanted[@]} -eq 0 ] && return 0
  local apt=$sources/apt
  mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$sources/download"
  cat >"$apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State=$apt" -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt"
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root -qq)
  apt-get "${options[@]}" update || return 1
  local name binary tree version fetched
  for entry in "${wanted[@]}"; do
    IFS=: read -r name binary tree <<<"$entry"
    fetched=""
    for version in $(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null || true) \
      $(apt-cache "${options[@]}" showsrc "$name" | sed -n 's/^Version: //p'); do
      rm -rf "$sources/download" && mkdir -p "$sources/download"
      if (cd "$sources/download" && apt-get "${options[@]}" source --download-only "$name=$version" >/dev/null 2>&1); then
        fetched=$version
        break
      fi
    done
    [ -n "$fetched" ] || { echo "cannot fetch the source of $name" >&2; return 1; }
    (cd "$sources/download" && dpkg-source --no-check -x ./*.dsc unpacked >/dev/null) || return 1
    mv "$sources/download/unpacked" "$sources/$tree"
  done
  rm -rf "$sources/download"
}
