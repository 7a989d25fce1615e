#!/bin/sh
# Renders every picture of a content folder onto one PNG, with the SDL software rasteriser.
#   tools/content/contact-sheet.sh [BUILD_DIR] [CONTENT_DIR] [OUT.png]
# The build dir must have eraforge_game and eraforge_sdl built.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
content=${2:-$root/content}
out=${3:-$build/contact-sheet.png}
program=$build/contact-sheet
c++ -std=c++20 -O1 -Wall -Wextra -Wpedantic -I"$root" "$root/tools/content/ContactSheet.cpp" \
    "$build/engine/liberaforge_sdl.a" "$build/game/liberaforge_game.a" \
    "$build/engine/liberaforge_engine.a" $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image) \
    -o "$program"
"$program" "$content" "$out"
