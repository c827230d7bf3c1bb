#!/usr/bin/env bash
# Installs a build into a temporary prefix, builds the examples against it as
# an outside project would (each with find_package; two also with pkg-config),
# runs them on the pinned fonts and checks what they print and write.
# Usage: scripts/test-examples.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

newline=$'\n'
fail() {
  echo "test-examples: $*" >&2
  exit 1
}
# expect_line TEXT FILE: FILE has a line that is exactly TEXT.
expect_line() {
  grep -qxF -- "$1" "$2" || fail "$2 lacks the line \"$1\"; it holds:${newline}$(cat "$2")"
}
# expect_png FILE: FILE starts with the PNG signature.
expect_png() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$1 is no PNG"
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
export FONTCONFIG_FILE=$root/tests/fonts.conf
unset FONTSERVICES_BUNDLES

# The README's program is examples/hello, word for word.
sed -n '/^```cpp$/,/^```$/p' "$root/README.md" | sed '1d;$d' | diff -u - "$root/examples/hello/hello.cpp" ||
  fail "the README's program and examples/hello/hello.cpp differ"

for dir in hello list-fonts paragraph glyph-outline activate-font; do
  cmake -S "$root/examples/$dir" -B "$work/cmake/$dir" -DCMAKE_PREFIX_PATH="$prefix" \
    >"$work/$dir.configure.log" 2>&1 || fail "configuring $dir:${newline}$(cat "$work/$dir.configure.log")"
  cmake --build "$work/cmake/$dir" >"$work/$dir.build.log" 2>&1 ||
    fail "building $dir:${newline}$(cat "$work/$dir.build.log")"
done
mkdir -p "$work/pc"
for example in list-fonts:list_fonts paragraph:paragraph; do
  dir=${example%%:*} name=${example##*:}
  # shellcheck disable=SC2046 # the flags are words
  PKG_CONFIG_PATH=$prefix/lib/pkgconfig g++ "$root/examples/$dir/$name.cpp" \
    $(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags --libs fontservices-host) \
    -o "$work/pc/$name"
done

cd "$work"
# The README's program: a line drawn into a PNG.
cmake/hello/hello >hello.txt
grep -qxE "hello.png: [0-9.]+ points wide" hello.txt || fail "hello: $(cat hello.txt)"
expect_png hello.png

# The catalogue: every face fontconfig lists, and the families.
for program in cmake/list-fonts/list_fonts pc/list_fonts; do
  "$program" >fonts.txt
  faces=$(fc-list : file index | wc -l)
  expect_line "$faces fonts" fonts.txt
  expect_line "$(printf 'font\tDejaVu Sans Bold\tDejaVuSans-Bold')" fonts.txt
  expect_line "$(printf 'family\tFreeSerif')" fonts.txt
  families=$(grep -c "^family	" fonts.txt)
  expect_line "$families families" fonts.txt
done

# A paragraph broken into lines and drawn: a PNG, and a PDF whose text reads back.
for program in cmake/paragraph/paragraph pc/paragraph; do
  "$program" para.png para.pdf >paragraph.txt
  expect_line "6 lines drawn to para.png and para.pdf" paragraph.txt
  expect_png para.png
  pdfinfo para.pdf | grep -qE '^Pages: +1$' || fail "para.pdf is not a one-page PDF"
  pdftotext para.pdf - | tr -s ' \n' ' ' | grep -qF "Typography is the craft of arranging type" ||
    fail "para.pdf does not read back as the paragraph"
done

# A glyph's outline as SVG.
cmake/glyph-outline/glyph_outline "DejaVu Sans" g g.svg >glyph.txt
grep -qxE "glyph [0-9]+ of DejaVu Sans: 2 contours, written to g.svg" glyph.txt ||
  fail "glyph.txt: $(cat glyph.txt)"
xmllint --noout g.svg || fail "g.svg is not well-formed"
grep -q '<path d="M' g.svg || fail "g.svg has no path"

# A font file activated, heard of, listed and deactivated; a file that holds
# no font is refused with the status named.
font=/usr/share/fonts/opentype/urw-base35/C059-Roman.otf
cmake/activate-font/activate_font "$font" >activate.txt
expect_line "activated $font" activate.txt
expect_line "font: C059-Roman (C059-Roman)" activate.txt
expect_line "deactivated" activate.txt
[ "$(grep -c '^Changed: generation' activate.txt)" = 2 ] || fail "two notifications expected"
printf 'not a font' >not-a-font.ttf
if cmake/activate-font/activate_font not-a-font.ttf 2>refused.txt; then
  fail "a file without a font was activated"
fi
grep -qF "kATSInvalidFontContainerAccess (-985)" refused.txt || fail "refusal not named: $(cat refused.txt)"

echo "test-examples: the examples build against the installed package and run"
