#!/usr/bin/env bash
# Installs what is missing and builds into build/ (or the folder TESSAREL_BUILD_DIR names). Extra arguments go to
# CMake's configure step. TESSAREL_BUILD_TARGETS names the targets to build (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tessarel-ccache}"
# Paths below the checkout are hashed relative to it, so that every checkout of the project shares one cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Debug info would otherwise tie each object to its checkout's folder; and a few checkouts' objects need room.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
jobs="${TESSAREL_JOBS:-$(nproc)}"
dir="${TESSAREL_BUILD_DIR:-build}"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
elif [ $# -gt 0 ]; then
  cmake -S . -B "$dir" "$@" >/dev/null
fi
read -r -a targets <<<"${TESSAREL_BUILD_TARGETS:-}"
cmake --build "$dir" -j "$jobs" ${targets[@]:+--target "${targets[@]}"}
