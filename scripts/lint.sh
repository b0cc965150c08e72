#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over every source file of the normal build; exits 1 on a finding.
# Usage: scripts/lint.sh [BUILD_DIR]   (default: build; configured first when it has no compile commands)
# JOBS=N runs N clang-tidy processes at once (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v clang-tidy > /dev/null || { echo "lint: clang-tidy is not installed (scripts/install-deps.sh)"; exit 1; }
[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
files=$(git ls-files 'src/*.cpp' 'server/*.cpp' 'tools/*.cpp' 'bench/*.cpp')
out=$(mktemp)
trap 'rm -f "$out"' EXIT
printf '%s\n' $files | xargs -P"${JOBS:-$(nproc)}" -n4 clang-tidy -p "$build" --quiet > "$out" 2>/dev/null || true
if grep -E "(warning|error):" "$out"; then
  echo "lint: $(grep -cE '(warning|error):' "$out") finding(s)"
  exit 1
fi
echo "lint: no findings"
