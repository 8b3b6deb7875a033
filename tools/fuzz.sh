#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz/) with clang into build-fuzz/ and runs them.
#   tools/fuzz.sh                     every target for TESSAREL_FUZZ_SECONDS (default 5) over its corpus
#   tools/fuzz.sh TARGET [SECONDS]    one target (store_stream, markdown, ...) for SECONDS (default 600)
# Seeds are tests/fuzz/corpus/TARGET/; what a run adds goes to build-fuzz/corpus/TARGET/, and an input that fails is
# written to build-fuzz/crashes/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tessarel-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
dir=build-fuzz
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DTESSAREL_FUZZ=ON -DTESSAREL_PCH=OFF \
    -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_C_COMPILER=clang-16 >/dev/null
fi
cmake --build "$dir" -j "${TESSAREL_JOBS:-$(nproc)}"

export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-/usr/bin/llvm-symbolizer-16}"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$dir/crashes"

run() {
  local target=$1 seconds=$2
  mkdir -p "$dir/corpus/$target"
  "$dir/fuzz-$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/$target-" "$dir/corpus/$target" "tests/fuzz/corpus/$target"
}

if (($#)); then
  run "$1" "${2:-600}"
else
  for source in tests/fuzz/*.cpp; do
    target=$(basename "$source" .cpp)
    [ "$target" = make_seeds ] && continue
    run "$target" "${TESSAREL_FUZZ_SECONDS:-5}"
  done
fi
