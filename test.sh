#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, checks the formatting and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/build.sh -DTESSAREL_WERROR=ON
bash tools/check-format.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
ctest --test-dir build --output-on-failure -j "${TESSAREL_JOBS:-$(nproc)}" --timeout 300
# Every level: it opens cleanly, its texts fit, it is not won by waiting, its solution wins it and its mistake fails it.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null build/tessarel-drive check
# A fresh install played through the whole map and every bonus chapter, with restarts on the way and no error logged.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null build/tessarel-drive campaign
