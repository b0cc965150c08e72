#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Sendrix need, when any is missing.
set -euo pipefail

packages=(
  cmake g++ pkg-config ccache git python3 clang-format clang-tidy
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librsvg2-dev libcairo2-dev
  libcurl4-openssl-dev ca-certificates
  libsqlite3-dev libsodium-dev libcpp-httplib-dev libstb-dev
  libgtest-dev libgmock-dev
  clang libclang-rt-dev
  sox libsox-fmt-all vorbis-tools
  fonts-roboto-slab fonts-lato fonts-dejavu-core fonts-droid-fallback fonts-symbola
  xvfb xauth imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
