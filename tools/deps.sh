# Installs what the build and the tests need, where it is missing (Debian 12).
# Sourced by ./play and ./check.
zuzaz_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev
  libgtest-dev libbenchmark-dev libcairo2-dev libpng-dev
  fonts-liberation2
  libx11-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils openbox imagemagick sox time
)
zuzaz_install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
