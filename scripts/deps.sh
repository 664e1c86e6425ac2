#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when they are
# missing. Sourced by the other scripts; safe to run again.
set -euo pipefail

BP_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev libicu-dev fonts-noto-cjk fonttools nlohmann-json3-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3
  vorbis-tools zopfli
)

# The web page's build (emscripten, the tools that unpack and prepare the
# source packages, the music encoder) and its browser test; the scripts
# that need them add them to BP_PACKAGES.
# shellcheck disable=SC2034
BP_WEB_BUILD_PACKAGES=(emscripten dpkg-dev tcl vorbis-tools python3)
# shellcheck disable=SC2034
BP_WEB_TEST_PACKAGES=(chromium-headless-shell nodejs)

bp_missing_packages() {
  local missing=()
  for pkg in "${BP_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  echo "${missing[@]:-}"
}

bp_install_deps() {
  local missing
  missing=$(bp_missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo="sudo"
    else
      echo "Missing Debian packages: $missing" >&2
      echo "Install them with: sudo apt-get install -y $missing" >&2
      return 1
    fi
  fi
  echo "Installing: $missing"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}
