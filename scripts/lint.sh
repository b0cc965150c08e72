#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy, and tests/.clang-tidy for the tests) over every source file of the
# normal build, the tests too; exits 1 on a finding, and also when clang-tidy could not check a file (it
# crashed, or the file did not compile with the build's flags): a file it never read is not a file without
# findings.
# Usage: scripts/lint.sh [BUILD_DIR]   (default: build; configured first when it has no compile commands)
# JOBS=N runs N clang-tidy processes at once (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v clang-tidy > /dev/null || { echo "lint: clang-tidy is not installed (scripts/install-deps.sh)"; exit 1; }
[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
files=$(git ls-files 'src/*.cpp' 'server/*.cpp' 'tools/*.cpp' 'bench/*.cpp')
# The test sources this build compiles: most fuzz targets are built only by the fuzz build, with flags of their own.
compiled=$(sed -n 's/^ *"file": "\(.*\)",*$/\1/p' "$build/compile_commands.json" | sort -u)
tests=$(git ls-files 'tests/*.cpp' | while read -r f; do grep -qxF "$PWD/$f" <<< "$compiled" && echo "$f"; done)
[ -n "$tests" ] || { echo "lint: $build/compile_commands.json compiles no test source (configured elsewhere?)"; exit 1; }
files+=" $tests"
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
printf '%s\n' $files | xargs -P"${JOBS:-$(nproc)}" -n4 clang-tidy -p "$build" --quiet > "$out" 2> "$err" || status=$?
found=0
if grep -E "(warning|error):" "$out"; then
  found=1
  echo "lint: $(grep -cE '(warning|error):' "$out") finding(s)"
fi
# clang-tidy ends 0 with warnings only; anything else is a compile error, a crash or a database it could not load.
if [ "$status" -ne 0 ]; then
  sed -E '/^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$/d' "$err" | tail -50
  echo "lint: clang-tidy failed to run (exit $status): the files above were not fully checked"
  exit 1
fi
[ "$found" -eq 0 ] || exit 1
echo "lint: no findings"
