#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --tests
# tools/play.sh leaves the tests off in the same build folder's cache: turn them on again, and
# count a run that found no test as failed.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DERAFORGE_TESTS=ON -DERAFORGE_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"
