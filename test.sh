#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, checks the formatting and runs every test.
#   ./test.sh               the plain build in build/
#   ./test.sh --sanitize    the same tests, `check` and campaign on a build with the address, leak and
#                           undefined-behaviour sanitizers, in build-sanitize/ (the formatting is checked once, by the
#                           plain run)
# A shorter share of `check` and the campaign, on either build (CI's sanitized run uses them; docs/testing.md):
#   --languages "en es"     checks the levels' texts in those languages only (English also plays the solutions)
#   --every N [--offset K]  checks every Nth level only, starting with the Kth of the list (0, the first, by default)
#   --campaign-to N         the campaign stops once map level N is won
#   --no-ctest              leaves ctest out, and builds only the driver and the pictures it plays with
set -euo pipefail
cd "$(dirname "$0")"

usage='usage: ./test.sh [--sanitize] [--languages "en es"] [--every N [--offset K]] [--campaign-to N] [--no-ctest]'
sanitize=0
ctest=1
languages=()
check=()
campaign_options=()
while (($#)); do
  case "$1" in
    --sanitize) sanitize=1 ;;
    --no-ctest) ctest=0 ;;
    --languages | --every | --offset | --campaign-to)
      if (($# < 2)); then
        echo "$usage" >&2
        exit 2
      fi
      case "$1" in
        --languages) read -r -a languages <<<"$2" ;;
        --every) check+=(--every "$2") ;;
        --offset) check+=(--offset "$2") ;;
        --campaign-to) campaign_options+=(--to "$2") ;;
      esac
      shift
      ;;
    *)
      echo "$usage" >&2
      exit 2
      ;;
  esac
  shift
done
for language in "${languages[@]}"; do check+=(--language "$language"); done

dir=build
timeout=300
# check runs after ctest, with only the campaign beside it: a level on every core.
check_jobs=(--jobs "${TESSAREL_JOBS:-$(nproc)}")
((ctest)) || export TESSAREL_BUILD_TARGETS="tessarel-drive tessarel_emoji"
if ((sanitize)); then
  dir=build-sanitize
  # The instrumented programs run a few times slower; a test's time limit stays a guard against a hang.
  timeout=900
  # A sanitized run takes several times the memory: the driver's own share of the cores, unless told.
  check_jobs=(${TESSAREL_JOBS:+--jobs "$TESSAREL_JOBS"})
  # Every report fails the run. Leaks that outside libraries keep until the process ends are listed, each with its
  # reason, in the suppression file; nothing of the game's own is. The leak checker does not follow the dynamic
  # thread-local blocks of libraries opened at run time: with this C library the ranges it records for them can be
  # garbage, and reading one crashed the checker itself at exit in one run of ten (docs/testing.md). Scanning less
  # can only report more, never hide a leak.
  export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$PWD/tools/sanitize/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  TESSAREL_BUILD_DIR=$dir bash tools/build.sh -DTESSAREL_SANITIZE=ON
else
  bash tools/build.sh -DTESSAREL_WERROR=ON
  bash tools/check-format.sh
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# A fresh install played through the whole map and every bonus chapter, with restarts on the way and no error logged.
# It is one process after another, so it plays beside the other tests rather than after them; its report comes last.
# Its device clock starts at a fixed time (noon, 15 June 2026): with the fixed seed, a run plays alike on every machine.
campaign_log="$(mktemp)"
setsid "$dir/tessarel-drive" campaign --device-time 639171216000000000 "${campaign_options[@]}" >"$campaign_log" 2>&1 &
campaign=$!
trap 'kill -- "-$campaign" 2>/dev/null || true; rm -f "$campaign_log"' EXIT
# The tests that play a share of the levels or of the campaign are left out: check and the campaign play them whole.
((!ctest)) || ctest --test-dir "$dir" --output-on-failure -j "${TESSAREL_JOBS:-$(nproc)}" --timeout "$timeout" -LE share
# Every level: it opens cleanly, its texts fit, it is not won by waiting, its solution wins it and its mistake fails it.
"$dir/tessarel-drive" check "${check_jobs[@]}" "${check[@]}"
status=0
wait "$campaign" || status=$?
cat "$campaign_log"
exit "$status"
