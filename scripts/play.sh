#!/usr/bin/env bash
# Builds everything, starts the local stand-in server and plays the game against it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)"
exec build/src/sendrix "$@"
