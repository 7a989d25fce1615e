#!/usr/bin/env bash
# The browser's frames a second and CPU beside their floors (browser-frames.mjs), on the page
# and the playwright-core the browser test builds and installs.
# Usage: bench/web/run.sh [BUILD_DIR] [SECONDS]    (BUILD_DIR defaults to build/web)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exec "$root/tests/web/run.sh" "${1:-$root/build/web}" "$root/bench/web/browser-frames.mjs" \
     "$root/scripts/screenshots/midgame.json" "${2:-10}"
