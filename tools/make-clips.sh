#!/usr/bin/env bash
# Makes the game's video clips into content/videos/: flat cartoon pictures drawn frame by frame by tools/clips/make_clip.cpp
# and encoded as Ogg Theora. The files are committed, so the build never runs this.
#
# Usage: tools/make-clips.sh
# Needs: a C++ compiler, pkg-config, libtheora-dev and libogg-dev (tools/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p content/videos
c++ -std=c++20 -O2 -o "$WORK/make_clip" tools/clips/make_clip.cpp $(pkg-config --cflags --libs theoraenc theoradec ogg)
for name in speaking-face ice-cream-kid thank-you-kid; do
  "$WORK/make_clip" "$name" "content/videos/$name.ogv"
  echo "content/videos/$name.ogv: $(stat -c %s "content/videos/$name.ogv") bytes"
done
