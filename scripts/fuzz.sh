#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into build-fuzz/
# and runs each for SECONDS (default 60), as many at once as this process has
# cores (one at least), with a fixed seed (FUZZ_SEED, default 1), starting
# from the kept regressions and seeds. The corpus grows under
# build-fuzz/fuzz/corpus/; with --smoke it starts empty on every run instead
# (build-fuzz/fuzz/smoke/corpus/), so that a run repeats the same mutations.
# Inputs that fail are written to build-fuzz/fuzz/findings/<target>/ (smoke:
# build-fuzz/fuzz/smoke/findings/); copy them into fuzz/regressions/<target>/
# once fixed.
# Usage: scripts/fuzz.sh [--smoke] [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
work="$build/fuzz"
if [ "${1:-}" = --smoke ]; then
  work="$build/fuzz/smoke"
  rm -rf "$work"
  shift
fi
seconds=${1:-60}
shift || true
"$root/scripts/build.sh" "$build" fuzz
export FONTCONFIG_FILE="$root/tests/fonts.conf"
# The targets' caches stay in the build tree, out of the user's.
export XDG_CACHE_HOME="$build/test-cache"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets <"$build/fuzz/targets.txt"

run() {
  local target=$1
  local corpus="$work/corpus/$target" findings="$work/findings/$target" log="$work/$target.log"
  mkdir -p "$corpus" "$findings"
  local seeds=()
  for dir in "$root/fuzz/regressions/$target" "$root/fuzz/seeds/$target" "$build/fuzz/seeds/$target"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  # Wide margins: whole fonts take a fifth of a second each, and a loaded
  # machine may take ten times that.
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "$build/fuzz/$target" "$corpus" "${seeds[@]}" -seed="${FUZZ_SEED:-1}" \
    -max_total_time="$seconds" -timeout=120 -rss_limit_mb=3072 -max_len=1048576 \
    -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1; then
    {
      echo "fuzz: $target failed; its log is $log"
      grep -E "^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" "$log" || tail -20 "$log"
      echo "fuzz: the failing input is in $findings/"
    } >&2
    return 1
  fi
  grep -E "^#[0-9]+[[:space:]]+DONE|^stat::average_exec_per_sec" "$log" | sed "s/^/$target: /"
  echo "$target: corpus $(find "$corpus" -type f | wc -l) files"
}

at_once=$(nproc)
passed=0 failed=0
finished() {
  if wait "$1"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}
pids=()
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$at_once" ]; then
    finished "${pids[0]}"
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do finished "$pid"; done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
