#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Quillory need.
# Packages already present are skipped; apt-get runs through sudo when we are not root.
# `setup-deps.sh web` installs those of the browser build and its tests instead.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libopenal-dev libsndfile1-dev libdeflate-dev libstb-dev
  libcurl4-openssl-dev nlohmann-json3-dev libimgui-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-noto-core fonts-noto-extra fonts-dejavu-core
  xvfb xauth sox
  dpkg-dev desktop-file-utils appstream
)
if [ "${1:-}" = web ]; then
  # Emscripten and its JavaScript optimiser's parser, Debian's libstb (stb_vorbis) and JSON
  # headers for the game, fonttools to cut the interface font, Chromium for the browser tests.
  packages=(emscripten node-acorn libstb-dev nlohmann-json3-dev fonttools chromium dpkg-dev ninja-build cmake)
  # A machine's own Node.js (with its npm) serves; Debian's is taken only where there is none.
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
