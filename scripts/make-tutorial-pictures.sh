#!/usr/bin/env bash
# Remakes the pictures of the README's tutorial (docs/tutorial-*.png) with the
# toolkit's own programs: the sample drawn as a PNG, packed by bestpack, run
# by comgrab, checked by rgbcount, and the grab and its difference map turned
# into PNG by picconv; then a packer's inexact result, side by side with the
# picture, as a bug report would show it. Builds first when needed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The commands as the tutorial gives them, found on the PATH.
[ -x "$root/build/bin/picconv" ] && [ -x "$root/build/bin/bestpack" ] || "$root/scripts/build.sh" >/dev/null
export PATH="$root/build/bin:$PATH"
docs="$root/docs"
mkdir -p "$docs"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "== the drawing"
picconv "$root/samples/VELK.RAW" drawing.png
cp drawing.png "$docs/tutorial-drawing.png"

echo "== picconv drawing.png"
picconv drawing.png
if bestpack --help 2>/dev/null | grep -q -- '--heat-map'; then
  echo "== bestpack --heat-map HEAT.PNG"
  bestpack --heat-map HEAT.PNG
  cp HEAT.PNG "$docs/tutorial-heat-map.png"
else
  echo "== bestpack (it has no --heat-map yet: no heat map picture made)"
  bestpack
fi
echo "== comgrab"
comgrab
echo "== rgbcount"
rgbcount | tr -d '\r'
echo
echo "== picconv ENTRY.RAW; picconv --diff"
picconv ENTRY.RAW
picconv --diff
cp ENTRY.PNG "$docs/tutorial-entry.png"
cp DIFF.PNG "$docs/tutorial-diff.png"

echo "== a wrong result: bitpack on mm-title"
mkdir wrong && cd wrong
cp "$root/tests/pictures/mm-title.raw" VELK.RAW
bitpack || true
comgrab
picconv --diff --side-by-side VELK.RAW ENTRY.RAW WRONG.PNG || [ $? -eq 2 ]
cp WRONG.PNG "$docs/tutorial-wrong.png"
echo "pictures written to $docs"
