#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over src/, tools/ and tests/, using the compile commands of a
# build folder configured with the precompiled header off (the default folder is build/, as tools/build.sh makes it
# with -DTESSAREL_PCH=OFF). Extra arguments are file regular expressions; with none, every source of src/, tools/ and
# tests/ (the clip maker, which CMake does not build, with its own flags). The fuzz targets of tests/fuzz are built
# only by the fuzz build, so they are not in the compile commands and are not read.
# Prints the warnings and their count; exits 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${TESSAREL_TIDY_BUILD:-build}"
jobs="${TESSAREL_JOBS:-3}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: build first (TESSAREL_JOBS=3 bash tools/build.sh -DTESSAREL_PCH=OFF)" >&2
  exit 2
fi
if grep -q 'cmake_pch' "$build/compile_commands.json"; then
  echo "$build was configured with the precompiled header on; reconfigure it with -DTESSAREL_PCH=OFF" >&2
  exit 2
fi
files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$PWD/src/" "$PWD/tools/" "$PWD/tests/")
out="$(mktemp)"
commands="$(mktemp -d)"
trap 'rm -rf "$out" "$out.list" "$out.err" "$commands"' EXIT
# The test sources are compiled in batches (cmake/Batches.cmake): each source a batch includes is read on its own,
# with its batch's command.
python3 - "$build/compile_commands.json" "$commands/compile_commands.json" <<'PYTHON'
import json, os, re, sys
entries = []
for entry in json.load(open(sys.argv[1])):
    if os.sep + "batches" + os.sep not in entry["file"]:
        entries.append(entry)
        continue
    folder = os.path.dirname(entry["file"])
    for line in open(entry["file"]):
        match = re.match(r'#include "(.*)"', line)
        if match:
            source = os.path.normpath(os.path.join(folder, match.group(1)))
            entries.append(dict(entry, file=source, command=entry["command"].replace(entry["file"], source)))
json.dump(entries, open(sys.argv[2], "w"), indent=1)
PYTHON
# The files run in parallel. A file that clang 14 does not compile shows its errors, which count like warnings.
run-clang-tidy-14 -quiet -p "$commands" -j "$jobs" "${files[@]}" >"$out" 2>"$out.err" || true
if [ $# -eq 0 ]; then
  clip="$PWD/tools/clips/make_clip.cpp"
  echo "clang-tidy-14 $clip" >>"$out"
  clang-tidy-14 -quiet "$clip" -- -std=c++20 $(pkg-config --cflags theoraenc ogg) >>"$out" 2>>"$out.err" || true
fi
# Colours off, then each diagnostic once (a header's warning comes with every file that includes it).
sed -E 's/\x1b\[[0-9;]*m//g' "$out" | grep -E '^/.*: (warning|error): ' | sort -u >"$out.list" || true
cat "$out.list"
checked=$(grep -c '^clang-tidy' < <(sed -E 's/\x1b\[[0-9;]*m//g' "$out") || true)
unparsed=$(grep -c '^Error while processing' "$out.err" || true)
count=$(wc -l <"$out.list")
echo "$checked file(s) checked, $unparsed with compile errors; $count warning(s) and error(s)"
[ "$count" -eq 0 ]
