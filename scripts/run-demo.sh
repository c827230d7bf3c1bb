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
