#!/usr/bin/env bash
# What a process pays to start: start the host runtime, load the plugin and
# find a font by name (build/bench/start_and_find), against fc-match for the
# same name, and fontdemo render of a short line against pango-view, on three
# font sets: the machine's (whatever fontconfig lists), a subset of about 500
# faces (a fonts.conf of this script's own) and the pinned test fonts. Warm
# runs use the caches of earlier runs; cold runs start with an empty cache
# folder (the catalogue's face cache and fontconfig's per-user caches gone;
# fontconfig's system caches stay, as after installing the plugin). System
# call counts (strace) and instruction counts (callgrind) of one warm start
# follow the times. Figures only; nothing here passes or fails.
# Usage: bench/startup.sh [BUILD_DIR] [--baseline OTHER_BUILD_DIR]
# (the other build, say of an earlier commit, with its fontdemo and
# bench/start_and_find built: its own start is timed beside this one's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
baseline=""
if [ "${2:-}" = --baseline ]; then baseline=$(cd "${3:?}" && pwd); fi
find="$build/bench/start_and_find"
demo="$build/tools/fontdemo"
name="DejaVu Sans"
text="Hello, world"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP_WORK:-}" ] && trap - EXIT  # KEEP_WORK=1 keeps the logs

# About 500 faces: the pinned fonts and Noto Sans of the scripts A to G.
noto=/usr/share/fonts/truetype/noto
cat >"$work/subset.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/opentype/freefont</dir>
  <dir>$noto</dir>
  <selectfont>
    <rejectfont><glob>$noto/*</glob></rejectfont>
    <acceptfont>
      <glob>$noto/NotoSans-*</glob><glob>$noto/NotoSansA*</glob><glob>$noto/NotoSansB*</glob>
      <glob>$noto/NotoSansC*</glob><glob>$noto/NotoSansD*</glob><glob>$noto/NotoSansE*</glob>
      <glob>$noto/NotoSansF*</glob><glob>$noto/NotoSansG*</glob>
    </acceptfont>
  </selectfont>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
EOF

declare -A confs=([machine]="" [subset]="$work/subset.conf" [pinned]="$root/tests/fonts.conf")
sets=(machine subset pinned)

# Each set has a cache folder of its own, as a user with only those fonts has.
use_set() {
  if [ -n "${confs[$1]}" ]; then export FONTCONFIG_FILE="${confs[$1]}"; else unset FONTCONFIG_FILE; fi
  export XDG_CACHE_HOME="$work/cache-$1"
}

faces_of() { fc-list : file index | wc -l; }

mean_ms() { /usr/bin/python3 -c 'import json,sys; print("%.1f" % (1000*json.load(open(sys.argv[1]))["results"][0]["mean"]))' "$1"; }

# warm LABEL CMD...: a mean (after warm-up runs) in ms.
warm() {
  local label=$1
  shift
  hyperfine -N --warmup 3 --min-runs 15 --export-json "$work/$label.json" "$(printf '%q ' "$@")" \
    >"$work/$label.log" 2>&1
  mean_ms "$work/$label.json"
}

# cold LABEL CMD...: each run starts with an empty cache folder.
cold() {
  local label=$1
  shift
  hyperfine -N --prepare "rm -rf $XDG_CACHE_HOME" --min-runs 5 --export-json "$work/$label.json" \
    "$(printf '%q ' "$@")" >"$work/$label.log" 2>&1
  mean_ms "$work/$label.json"
}

# One run first, so that the caches hold the set.
syscalls() {
  "$@" >/dev/null 2>&1 || true
  strace -f -qq -c -o "$work/strace.txt" "$@" >/dev/null 2>&1 || true
  awk '$NF == "pread64" {p = $4} $NF == "openat" {o = $4} $NF == "read" {r = $4}
       END {printf "%d openat, %d read, %d pread64", o, r, p}' "$work/strace.txt"
}

instructions() {
  "$@" >/dev/null 2>&1 || true
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null 2>&1 || true
  awk '/^summary:/ {printf "%.1fM", $2 / 1e6}' "$work/callgrind.out"
  rm -f "$work/callgrind.out"
}

printf '%-8s %6s | %9s %9s %9s | %9s %9s | %9s %9s' set faces find-warm find-cold fc-match \
  render pango-view ratio-fc ratio-pango
[ -n "$baseline" ] && printf ' | %9s %9s' base-find base-rend
echo
for set in "${sets[@]}"; do
  use_set "$set"
  faces=$(faces_of)
  "$find" "$name" >/dev/null  # fills the caches for the warm runs
  found=$(warm "find-$set" "$find" "$name")
  first=$(cold "cold-$set" "$find" "$name")
  match=$(warm "fc-$set" fc-match "$name")
  render=$(warm "render-$set" "$demo" render "$text" --font "$name" --size 12 -o "$work/demo.png")
  pango=$(warm "pango-$set" pango-view -q --font "$name 12" --text "$text" -o "$work/pango.png")
  ratios=$(/usr/bin/python3 -c "import sys; print('%.2f %.2f' % ($found/$match, $render/$pango))")
  printf '%-8s %6s | %9s %9s %9s | %9s %9s | %9s %9s' "$set" "$faces" "$found" "$first" \
    "$match" "$render" "$pango" $ratios
  if [ -n "$baseline" ]; then
    base=$(warm "base-find-$set" "$baseline/bench/start_and_find" "$name")
    baseRender=$(warm "base-render-$set" "$baseline/tools/fontdemo" render "$text" \
      --font "$name" --size 12 -o "$work/demo.png")
    printf ' | %9s %9s' "$base" "$baseRender"
  fi
  echo
done
echo "(wall times in ms, hyperfine means; ratio-fc = find-warm / fc-match, ratio-pango = render / pango-view)"
echo
echo "One warm start_and_find, and fc-match:"
for set in "${sets[@]}"; do
  use_set "$set"
  printf '%-8s start_and_find: %s, %s instructions; fc-match: %s, %s instructions\n' "$set" \
    "$(syscalls "$find" "$name")" "$(instructions "$find" "$name")" \
    "$(syscalls fc-match "$name")" "$(instructions fc-match "$name")"
  if [ -n "$baseline" ]; then
    printf '%-8s baseline start_and_find: %s, %s instructions\n' "$set" \
      "$(syscalls "$baseline/bench/start_and_find" "$name")" \
      "$(instructions "$baseline/bench/start_and_find" "$name")"
  fi
done
