# The Debian 12 packages the project needs, in four sets, and the installer of the
# missing ones. Sourced by ./play (the build set), web/build (the browser set),
# windows/build (the Windows set) and ./check (all four).
# shellcheck shell=bash disable=SC2034  # the sets are read by the scripts that source this

# To build the game and run it.
zuzaz_build_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libfreetype-dev libpng-dev libx11-dev libwayland-dev wayland-protocols
  libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev
  fonts-liberation2 python3-fonttools
)
# To test it: the test and benchmark libraries, the art generator, a private X server and
# its tools (XFIXES to read the cursor it shows), the window managers and Wayland
# compositors to run in it (openbox, i3; weston, sway, with XWayland), the
# sound checks, the tools that build and check the Debian package, and clang with its
# fuzzing runtime (and llvm-symbolizer) for the fuzz targets, the style checks, and the
# screen readers' side: the accessibility bus, its Python client, Orca and its speech.
zuzaz_test_packages=(
  libgtest-dev libbenchmark-dev libcairo2-dev libxfixes-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils openbox i3-wm sway xwayland weston imagemagick sox time
  dpkg-dev lintian desktop-file-utils appstream man-db
  clang-14 libclang-rt-14-dev llvm-14
  clang-format shellcheck
  dbus at-spi2-core python3-pyatspi orca speech-dispatcher
)
# The browser build (web/build) and its test: the compiler, Debian's source tools for
# the libraries it compiles, and the browser.
zuzaz_web_packages=(
  emscripten binaryen node-acorn dpkg-dev xz-utils bzip2 python3 chromium
)

# The Windows build (windows/build) and its test: the MinGW-w64 compiler with POSIX
# threads and its zlib, Debian's source tools for the other libraries, the installer
# maker, the icon tools, zip, GoogleTest's source for the tests built for Windows, and
# Wine to run what was built.
zuzaz_windows_packages=(
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev xz-utils bzip2
  nsis icoutils zip unzip googletest wine wine64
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
