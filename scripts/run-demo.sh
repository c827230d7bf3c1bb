#!/usr/bin/env bash
# Builds the plugin and the demo, then shows what the plugin offers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/scripts/build.sh" "$build"
export FONTCONFIG_FILE="$root/tests/fonts.conf"
demo="$build/tools/fontdemo"
"$demo" classes
echo
"$demo" fonts
echo
"$demo" metrics "DejaVu Sans"
"$demo" outline --font "DejaVu Sans" --size 72 --glyph 74 -o "$build/glyph.svg"
echo "the outline of glyph 74 of DejaVu Sans is in $build/glyph.svg"
"$demo" glyphs "office" --font "FreeSerif" --size 24
echo
# Two fonts, two colours, a right-to-left Hebrew phrase and a tab, broken into
# lines by the plugin and drawn through it. Runs are in UTF-16 units.
"$demo" render $'Styled text:\tDejaVu Sans in blue, FreeSerif in red, and Hebrew '"שלום עולם"' read right to left, broken into lines by BreakLine.' \
  -o "$build/paragraph.png" --size 14 --width 320 --tabs 96 --line-spacing 1.2 \
  --run 13:19 --color 1f4fbf \
  --run 34:16 --font "FreeSerif" --size 16 --color c02020 \
  --run 63:9 --color 207020
echo "the paragraph is in $build/paragraph.png"
