#!/usr/bin/env bash
# Builds the plugin and the demo (only what the demo runs: the bundles, the
# platform framework and fontdemo), then shows what the plugin offers; each
# picture's path is printed as it is written (render and specimen print it).
# Usage: scripts/run-demo.sh [docs]   (docs: the two pictures go to docs/ for
# the README instead of build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
pictures="$build"
[ "${1:-}" = docs ] && pictures="$root/docs"
mkdir -p "$pictures"
"$root/scripts/build.sh" "$build" normal fontdemo fontservices_bundle cfobjects_bundle \
  platform_framework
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
# Two fonts, three colours, italic, underline, a right-to-left Hebrew phrase and
# a tab, broken into lines by the plugin and drawn through it. Runs are in
# UTF-16 units.
"$demo" render $'Styled text:\tDejaVu Sans in blue, FreeSerif in red, and Hebrew '"שלום עולם"' read right to left, broken into lines by BreakLine.' \
  -o "$pictures/paragraph.png" --dpi 144 --size 14 --width 320 --tabs 96 --line-spacing 1.2 \
  --run 13:19 --color 1f4fbf \
  --run 34:16 --font "FreeSerif" --size 16 --color c02020 --italic \
  --run 63:9 --color 207020 --underline
# Drawn attributes: an underline, a strike-through, a drop shadow, a
# superscript, the family's condensed face; then a line cut in its middle to
# its width.
"$demo" render "Underlined, struck, shadowed, x2 and condensed" \
  -o "$build/attributes.png" --font "DejaVu Sans" --size 24 \
  --run 0:10 --underline --color 1f4fbf --run 12:6 --strike \
  --run 20:8 --shadow --run 31:1 --shift 9 --size 14 --run 37:9 --condensed
"$demo" render "A line too long for its width loses its middle to an ellipsis" \
  -o "$build/truncated.png" --size 16 --width 240 --truncate middle
# Vertical text: Japanese upright with the font's vertical punctuation, Latin
# and numbers on their side, lines side by side from the right. The CJK face
# is the one the vertical text tests pin.
FONTCONFIG_FILE="$root/tests/cjk-fonts.conf" "$demo" render \
  "縦書きの文章は、上から下へ、右から左へと進みます。Latin text lies on its side, as do 12 and 34: 2026年。" \
  -o "$build/vertical.png" --font "Noto Sans CJK JP" --size 18 --width 230 \
  --line-spacing 1.4 --dpi 144 --vertical --run 25:5 --color c02020
echo
"$demo" covers "कखग"
echo
# A specimen sheet: the font's names, a waterfall, its characters and its
# metrics as guides.
"$demo" specimen "FreeSerif" -o "$pictures/specimen.png"
