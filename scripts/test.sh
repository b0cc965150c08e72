#!/usr/bin/env bash
# Checks the formatting and runs clang-tidy over every source (any finding fails); builds everything twice (a
# normal build, and one with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test in both; then
# builds the fuzz targets with clang and libFuzzer and runs each briefly from its seed corpus. Installs what is
# missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh

jobs=$(nproc)
echo "== lint"
mkdir -p build
JOBS=$jobs scripts/lint.sh build
source scripts/test-env.sh

run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > "$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; exit 1; }
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" -j"$jobs" --timeout 300
}

mkdir -p build build-asan
echo "== normal build"
run_build build -DSENDRIX_WERROR=ON
echo "== sanitizer build"
run_build build-asan -DSENDRIX_SANITIZE=ON -DSENDRIX_WERROR=ON
echo "== fuzz build (clang, libFuzzer)"
mkdir -p build-fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSENDRIX_FUZZ=ON \
  > build-fuzz.configure.log 2>&1 || { cat build-fuzz.configure.log; exit 1; }
cmake --build build-fuzz -j"$jobs" --target sendrix_fuzz
# Each target for a fixed short time; a crash, a leak or any sanitizer report fails it.
ctest --test-dir build-fuzz -L fuzz -j"$jobs" --timeout 300
