#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with; skips what is there.
# Usage: tools/install-deps.sh [--tests | --web]
set -euo pipefail

packages=(build-essential cmake pkg-config
          libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
          nlohmann-json3-dev libcli11-dev fonts-dejavu-core fonts-noto-color-emoji)
if [[ "${1:-}" == "--tests" ]]; then
    # Mono is the real .NET peer our save files are checked against; clang builds the fuzzer;
    # emscripten builds the browser version, which the browser test drives in chromium.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev mono-mcs mono-runtime
               clang libclang-rt-14-dev xvfb emscripten chromium)
    # Node and npm run the browser test; a machine with its own Node keeps it.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
elif [[ "${1:-}" == "--web" ]]; then
    packages+=(emscripten) # the browser build: cmake and the JSON headers are above
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
