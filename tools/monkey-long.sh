#!/usr/bin/env bash
# The monkey's long run: HOURS of game time over many seeds, each SECONDS long, JOBS at once. Three runs in four start
# on a level of the table (a different one each seed; only the numbered folders are levels), the fourth from a fresh
# install; every fifth plays in Spanish and every seventh in Arabic. Each run's report goes to OUT/seed-N.txt (a failed
# one keeps its folder, script and picture beside it); at the end the game time that held and the failures are summed
# up.
#
#   tools/monkey-long.sh HOURS [JOBS] [FIRST_SEED] [DRIVE] [SECONDS]
#   MONKEY_OUT=folder   where the reports go (default: monkey-long)
set -uo pipefail
cd "$(dirname "$0")/.."
hours=${1:?usage: tools/monkey-long.sh HOURS [JOBS] [FIRST_SEED] [DRIVE] [SECONDS]}
jobs=${2:-3}
first=${3:-1}
drive=${4:-build/tessarel-drive}
seconds=${5:-1800}
out=${MONKEY_OUT:-monkey-long}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null TMPDIR="$(cd "$out" && pwd)"
mapfile -t levels < <(ls content/levels | grep -E '^[0-9]+$' | sort -n)
runs=$(awk -v h="$hours" -v s="$seconds" 'BEGIN { r = h * 3600 / s; print (r == int(r)) ? r : int(r) + 1 }')

play() {
  local seed=$1 start=()
  (( seed % 4 == 0 )) || start=(--question "${levels[$(( seed * 37 % ${#levels[@]} ))]}")
  if (( seed % 5 == 0 )); then start+=(--language es); elif (( seed % 7 == 0 )); then start+=(--language ar); fi
  "$drive" monkey "$seconds" --seed "$seed" "${start[@]}" > "$out/seed-$seed.txt" 2>&1
  echo "seed $seed ${start[*]}: $(head -n 1 "$out/seed-$seed.txt")"
}

started=$(date +%s)
for (( i = 0; i < runs; ++i )); do
  while (( $(jobs -rp | wc -l) >= jobs )); do wait -n; done
  play $(( first + i )) &
done
wait
held=$(grep -ho 'held: .* (\([0-9.]*\) s)' "$out"/seed-*.txt | sed 's/.*(\([0-9.]*\) s).*/\1/' | paste -sd+ | bc)
failedTime=$(grep -ho 'FAILED with seed .* (\([0-9.]*\) s, leg' "$out"/seed-*.txt | sed 's/.*(\([0-9.]*\) s, leg.*/\1/' |
  paste -sd+ | bc)
echo "monkey-long: $(grep -l 'held:' "$out"/seed-*.txt | wc -l) runs held, $(grep -l FAILED "$out"/seed-*.txt | wc -l) failed"
echo "game time: $(echo "scale=2; (${held:-0} + ${failedTime:-0}) / 3600" | bc) hours ($(echo "scale=2; ${held:-0} / 3600" | bc) in runs that held); wall time $(( $(date +%s) - started )) s"
# The failures, if any, and the status: 1 when a run failed, 0 when every run held.
if grep -q FAILED "$out"/seed-*.txt; then
  grep -h FAILED "$out"/seed-*.txt | cut -c1-300
  exit 1
fi
