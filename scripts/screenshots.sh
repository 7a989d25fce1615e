#!/bin/sh
# Makes docs/screenshots/*.png headless, each from a fresh copy of the mid-game save.
#   scripts/screenshots.sh [path/to/eraforge]    (run from the repository root)
set -eu
game=${1:-build/app/eraforge}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in scripts/screenshots/*.txt; do
    rm -rf "$data"/*
    "$game" save import --data-dir "$data" <scripts/screenshots/midgame.json >/dev/null
    "$game" --headless --script "$script" --data-dir "$data"
done
