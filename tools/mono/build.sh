#!/usr/bin/env bash
# Builds the .NET peer of the save codec with mcs: OUT/Eraforge.exe (write, read, bench), and two
# variants that write the fixtures of other shapes: GeneralMath as a struct, another library.
# Usage: tools/mono/build.sh [OUT]   (default: build/mono under the repository)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../build/mono}"
mkdir -p "$out/struct" "$out/legacy"
sources=("$here/Records.cs" "$here/Canonical.cs" "$here/Program.cs")
mcs -nologo -optimize -out:"$out/Eraforge.exe" "${sources[@]}"
mcs -nologo -optimize -define:GENERALMATH_STRUCT -out:"$out/struct/Eraforge.exe" "${sources[@]}"
mcs -nologo -optimize -define:LEGACY_LIBRARY -out:"$out/legacy/EraforgeLegacy.exe" "${sources[@]}"
