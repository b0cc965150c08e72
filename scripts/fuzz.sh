#!/usr/bin/env bash
# Runs one fuzz target for as long as asked (default: an hour), keeping the new inputs it finds in its corpus
# in the repository. Builds the clang fuzz build first when needed.
#     scripts/fuzz.sh TARGET [SECONDS]       e.g. scripts/fuzz.sh reply_fuzz 600
# A crash leaves its input as crash-* in the current folder: add it to the corpus once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-3600}
[ -d "tests/fuzz/corpus/$target" ] || { echo "no fuzz target $target (see tests/fuzz/corpus/)"; exit 2; }
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSENDRIX_FUZZ=ON > /dev/null
fi
cmake --build build-fuzz -j"$(nproc)" --target "$target"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# New inputs go straight into the repository's corpus; minimise it now and then with -merge=1.
exec "build-fuzz/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 \
  -print_final_stats=1 "tests/fuzz/corpus/$target"
