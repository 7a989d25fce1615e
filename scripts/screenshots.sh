#!/bin/sh
# Makes docs/screenshots/*.png headless, each from a fresh copy of the mid-game save, or of
# NAME.json beside NAME.txt when there is one.
# NAME.sh beside NAME.txt, when there is one, changes the folder first (given as its argument);
# such a run may end non-zero, since it is made to show a fault.
#   scripts/screenshots.sh [path/to/eraforge]    (run from the repository root)
set -eu
game=${1:-build/app/eraforge}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in scripts/screenshots/*.txt; do
    rm -rf "$data"/*
    save=${script%.txt}.json
    [ -f "$save" ] || save=scripts/screenshots/midgame.json
    "$game" save import --data-dir "$data" <"$save" >/dev/null
    prepare=${script%.txt}.sh
    if [ -f "$prepare" ]; then
        sh "$prepare" "$data"
        "$game" --headless --script "$script" --data-dir "$data" 2>/dev/null || true
    else
        "$game" --headless --script "$script" --data-dir "$data"
    fi
done
