#!/usr/bin/env bash
# Installs what is missing, builds in release mode, starts the local ombrix-server on
# loopback (its default peer) and then the client; the server stops with the client.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

BUILD_DIR=${OMBRIX_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBRIX_TESTS=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)"

# The server prints the demo organisation's password once, at its first start.
"$BUILD_DIR/server/ombrix-server" "$@" &
SERVER_PID=$!
trap 'kill -TERM "$SERVER_PID" 2>/dev/null; wait "$SERVER_PID" 2>/dev/null || true' EXIT
sleep 1
kill -0 "$SERVER_PID" 2>/dev/null || { echo "ombrix-server did not start" >&2; exit 1; }

"$BUILD_DIR/app/ombrix-client"
