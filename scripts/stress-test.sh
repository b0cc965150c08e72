#!/usr/bin/env bash
# Runs every test of a build several times over on a machine made busy on purpose: twice as many tests at once
# as there are processors, while a CPU hog keeps every processor busy. A test that passes only on a quiet machine
# fails here. Not part of the test command (it takes a while); run it after a change to timing, threads or the
# test fixtures.
# Usage: scripts/stress-test.sh [BUILD_DIR] [RUNS]   (default: build, 5). Each run's output is kept in
# BUILD_DIR/stress/run-N.log; the summary gives each run's time and failed tests. Exits 1 when any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
[ -f "$build/CTestTestfile.cmake" ] || { echo "stress: $build is not a built build folder (scripts/test.sh)"; exit 2; }
source scripts/test-env.sh
cpus=$(nproc)
jobs=$((2 * cpus))

hogs=()
stop_hogs() {
  for pid in "${hogs[@]}"; do kill "$pid" 2> /dev/null || true; done
  for pid in "${hogs[@]}"; do wait "$pid" 2> /dev/null || true; done
  hogs=()
}
trap stop_hogs EXIT
trap 'exit 130' INT TERM
for ((i = 0; i < cpus; i++)); do
  (while :; do :; done) &
  hogs+=($!)
done

mkdir -p "$build/stress"
failed_runs=0
for ((run = 1; run <= runs; run++)); do
  log="$build/stress/run-$run.log"
  started=$(date +%s)
  if ctest --test-dir "$build" -j"$jobs" --timeout 300 > "$log" 2>&1; then
    result="passed"
  else
    failed_runs=$((failed_runs + 1))
    # ctest's closing list: "The following tests FAILED:" then a "  12 - Name (Failed)" line per test.
    result="FAILED: $(awk '/tests FAILED:/ { on = 1; next } on && /^[[:space:]]+[0-9]+ - / { sub(/^[[:space:]]+[0-9]+ - /, ""); printf "%s%s", sep, $0; sep = "; " }' "$log")"
  fi
  echo "stress: run $run/$runs on $build, ctest -j$jobs with $cpus hogs: $result in $(($(date +%s) - started)) s"
done
stop_hogs
echo "stress: $((runs - failed_runs)) of $runs runs passed"
[ "$failed_runs" -eq 0 ]
