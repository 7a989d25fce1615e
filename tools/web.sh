#!/usr/bin/env bash
# Builds the browser version into build-web/page (index.html, install.js, eraforge.js, .wasm,
# .data, the icons and the manifest, sealed with its service worker as one build), installing
# emscripten, cmake and the JSON headers when missing. `tools/web.sh serve [PORT]` then serves
# it locally.
# BUILD_DIR picks another build folder (the browser test builds in its own). The icons are drawn
# by a small program of the desktop build: NATIVE_BUILD_DIR names a desktop build that has
# built it, else one is made in BUILD_DIR/native.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-web}"
jobs="${JOBS:-$(nproc)}"

tools/install-deps.sh --web
# Debian's emscripten finds its JavaScript parser among the system's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target eraforge_page -j"$jobs"

assets="${NATIVE_BUILD_DIR:-$build/native}/app/eraforge_page_assets"
if [[ -z "${NATIVE_BUILD_DIR:-}" ]]; then
    if [[ ! -f "$build/native/CMakeCache.txt" ]]; then
        cmake -S . -B "$build/native" -DCMAKE_BUILD_TYPE=Release -DERAFORGE_TESTS=OFF \
              -DERAFORGE_BENCH=OFF >/dev/null
    fi
    cmake --build "$build/native" --target eraforge_page_assets -j"$jobs"
fi
"$assets" content "$build/page"
node app/web/seal-page.mjs "$build/page"

if [[ "${1:-}" == "serve" ]]; then
    port="${2:-8000}"
    echo "Open http://localhost:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/page"
fi
