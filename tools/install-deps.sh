#!/usr/bin/env bash
# Installs the system packages and npm modules the build needs. Safe to run again: it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build ccache mold pkg-config git clang-format clang-tidy
  # The sanitizer runtimes of the compiler (./test.sh --sanitize).
  libasan8 liblsan0 libubsan1
  # The fuzz targets: a clang that reads all of C++20, its sanitizer and fuzzer runtimes, and the symbolizer that names
  # lines in their reports.
  clang-16 libclang-rt-16-dev llvm-16
  libsdl2-dev libepoxy-dev libglm-dev libgles-dev libegl-dev mesa-utils libgl1-mesa-dri
  librsvg2-dev libcairo2-dev libpango1.0-dev libfribidi-dev libmd4c-dev libmd4c-html0-dev
  fonts-quicksand fonts-noto-core fonts-noto-color-emoji
  libbox2d-dev libbullet-dev
  libopenal-dev libvorbis-dev libogg-dev libtheora-dev
  libyaml-cpp-dev nlohmann-json3-dev libsqlite3-dev libssl-dev libmcrypt-dev libcurl4-openssl-dev
  libfmt-dev libcli11-dev libimgui-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  sox vorbis-tools fluidsynth fluid-soundfont-gm
  xvfb xdotool x11-utils imagemagick sqlite3
)
# Node may come from elsewhere than Debian; only ask apt for it when there is none.
command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ -f package.json ] && [ ! -d node_modules/@iconify-json/fluent-emoji-flat ]; then
  if [ -f package-lock.json ]; then npm ci --no-audit --no-fund --loglevel=error; else npm install --no-audit --no-fund --loglevel=error; fi
fi
