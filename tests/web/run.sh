#!/usr/bin/env bash
# The browser test: builds the page with emscripten into BUILD/web-page, installs playwright-core
# beside it (no browser download: Debian's chromium is driven) and runs browser-test.mjs.
# Exits 77, which CTest reports as skipped, only when emscripten or chromium cannot be had.
# Usage: tests/web/run.sh BUILD_DIR [SCRIPT.mjs ARGS...]: another script (the browser's
# measuring script) is run the same way, given the page's folder and ARGS.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)

missing() {
    ! command -v emcmake >/dev/null || ! command -v chromium >/dev/null || ! command -v npm >/dev/null
}
if missing; then
    "$root/tools/install-deps.sh" --tests || true
fi
if missing; then
    echo "SKIPPED: the browser test needs emscripten, chromium and npm, and they could not be installed"
    exit 77
fi

# The desktop build that runs this test has drawn the page's icons already.
native=$(dirname "$build")
if [[ -x "$native/app/eraforge_page_assets" ]]; then
    export NATIVE_BUILD_DIR="$native"
fi
BUILD_DIR="$build/web-page" JOBS="${JOBS:-4}" "$root/tools/web.sh"

# playwright-core from the committed lock, installed again only when the lock changes.
node_dir="$build/web-test"
mkdir -p "$node_dir"
if ! cmp -s "$here/package-lock.json" "$node_dir/package-lock.json" ||
   [[ ! -d "$node_dir/node_modules/playwright-core" ]]; then
    cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
    (cd "$node_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
# Beside its node_modules, so the imports find playwright-core.
cp "$here"/*.mjs "$node_dir/"
if [[ $# -gt 1 ]]; then
    cp "$2" "$node_dir/"
    exec node "$node_dir/$(basename "$2")" "$build/web-page/page" "${@:3}"
fi
exec node "$node_dir/browser-test.mjs" "$build/web-page/page" "$node_dir/browser.png" \
     "$root/app/web/seal-page.mjs"
