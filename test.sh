#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, checks the formatting and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/build.sh -DTESSAREL_WERROR=ON
bash tools/check-format.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# A fresh install played through the whole map and every bonus chapter, with restarts on the way and no error logged.
# It is one process after another, so it plays beside the other tests rather than after them; its report comes last.
campaign_log="$(mktemp)"
setsid build/tessarel-drive campaign >"$campaign_log" 2>&1 &
campaign=$!
trap 'kill -- "-$campaign" 2>/dev/null || true; rm -f "$campaign_log"' EXIT
# The tests that play a share of the levels or of the campaign are left out: check and the campaign play them whole.
ctest --test-dir build --output-on-failure -j "${TESSAREL_JOBS:-$(nproc)}" --timeout 300 -LE share
# Every level: it opens cleanly, its texts fit, it is not won by waiting, its solution wins it and its mistake fails it.
build/tessarel-drive check ${TESSAREL_JOBS:+--jobs "$TESSAREL_JOBS"}
status=0
wait "$campaign" || status=$?
cat "$campaign_log"
exit "$status"
