#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DERAFORGE_TESTS=OFF -DERAFORGE_BENCH=OFF >/dev/null
cmake --build build --target eraforge -j"$(nproc)"
exec build/app/eraforge "$@"
