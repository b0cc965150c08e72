#!/usr/bin/env bash
# Builds everything, starts the local stand-in server and plays the game against it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)"

data="${XDG_DATA_HOME:-$HOME/.local/share}/sendrix"
mkdir -p "$data"
log="$data/server.log"
# The server picks a free loopback port and says which; the client is pointed at it.
coproc SERVER { exec build/server/sendrix-server --db "$data/server.db" --port 0 2>"$log"; }
trap 'kill "$SERVER_PID" 2>/dev/null || true' EXIT
read -r line <&"${SERVER[0]}"
port="${line##*:}"
echo "stand-in server on 127.0.0.1:$port (log: $log)"
build/src/sendrix --site "http://127.0.0.1:$port/" "$@"
