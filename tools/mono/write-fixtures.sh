#!/usr/bin/env bash
# Regenerates tests/fixtures/nrbf from BinaryFormatter: the .save files and the .json of their values;
# and tests/fixtures/nrbf-odd, valid files of shapes our writer never makes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$here/build.sh" "$out"
fixtures="$here/../../tests/fixtures/nrbf"
mkdir -p "$fixtures"
mono "$out/Eraforge.exe" write "$fixtures"
mono "$out/struct/Eraforge.exe" write "$fixtures"
mono "$out/legacy/EraforgeLegacy.exe" write "$fixtures"
mono "$out/Eraforge.exe" write-odd "$fixtures-odd"
