#!/usr/bin/env bash
# Instruction counts of the paragraph benchmark's sides under callgrind: one
# paragraph (break, measure, draw) after a warm-up, of each text at 10k and
# 100k characters, as ratios to the floor (HarfBuzz, ICU and cairo called
# directly), with each side's line count where it differs from the floor's.
# Usage: bench/callgrind_ratios.sh [BUILD_DIR] [LENGTH...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
lengths=("$@")
[ ${#lengths[@]} -gt 0 ] || lengths=(10000 100000)
bench=$build/bench/paragraph_scale_bench
[ -x "$bench" ] || { echo "no $bench: build the paragraph_scale_bench target" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions inside measuredParagraph, and the lines it laid out.
count() {
  local side=$1 text=$2 length=$3 file=$out/$1.$2.$3
  local lines
  lines=$(valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measuredParagraph*' \
    --callgrind-out-file="$file" -q "$bench" --once "$side" "$text" "$length")
  echo "$(awk '/^totals:/ { print $2 }' "$file") $lines"
}

# Pango's layout width is 32-bit: past about 340k characters its lines wrap.
echo "| text | characters | floor Ir | Pango | platform | whole stack |"
echo "|---|---|---|---|---|---|"
for text in latin bidi deva devamix; do
  for length in "${lengths[@]}"; do
    read -r floor floorLines < <(count floor "$text" "$length")
    row="| $text | $((length / 1000))k | $(awk -v n="$floor" 'BEGIN { printf "%.1fM", n / 1e6 }') |"
    for side in pango platform stack; do
      if [ "$side" = pango ] && [ "$length" -gt 340000 ]; then
        row="$row - |"
        continue
      fi
      read -r ir lines < <(count "$side" "$text" "$length")
      note=""
      [ "$lines" = "$floorLines" ] || note=" ($lines lines, floor $floorLines)"
      row="$row $(awk -v a="$ir" -v b="$floor" 'BEGIN { printf "%.2fx", a / b }')$note |"
    done
    echo "$row"
  done
done
