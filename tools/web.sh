#!/usr/bin/env bash
# Builds the browser version into build-web/page (index.html, eraforge.js, .wasm, .data),
# installing emscripten, cmake and the JSON headers when missing. `tools/web.sh serve [PORT]`
# then serves it locally.
# BUILD_DIR picks another build folder (the browser test builds in its own).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-web}"

tools/install-deps.sh --web
# Debian's emscripten finds its JavaScript parser among the system's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target eraforge_page -j"${JOBS:-$(nproc)}"

if [[ "${1:-}" == "serve" ]]; then
    port="${2:-8000}"
    echo "Open http://localhost:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/page"
fi
