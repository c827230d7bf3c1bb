#!/usr/bin/env bash
# Builds the fuzzing configuration (clang, libFuzzer, ASan, UBSan) into
# build-fuzz/ and runs each fuzz target for SECONDS (default 60), two at a
# time, on a corpus under build-fuzz/fuzz/corpus/ that grows from the seeds.
# Inputs that fail are written to build-fuzz/fuzz/findings/<target>/; copy
# them into fuzz/regressions/<target>/ once fixed.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build="$root/build-fuzz"
"$root/scripts/build.sh" "$build" fuzz
export FONTCONFIG_FILE="$root/tests/fonts.conf"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(cat "$build/fuzz/targets.txt"))

run() {
  local target=$1
  local corpus="$build/fuzz/corpus/$target" findings="$build/fuzz/findings/$target"
  mkdir -p "$corpus" "$findings"
  local seeds=()
  for dir in "$root/fuzz/regressions/$target" "$root/fuzz/seeds/$target" "$build/fuzz/seeds/$target"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "$build/fuzz/$target" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -timeout=25 \
    -rss_limit_mb=2560 -max_len=1048576 -print_final_stats=1 -artifact_prefix="$findings/" \
    >"$build/fuzz/$target.log" 2>&1 || { echo "fuzz: $target found a fault, see $build/fuzz/$target.log" >&2; return 1; }
  grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|#[0-9]+ *DONE)" \
    "$build/fuzz/$target.log" | sed "s/^/$target: /"
}

status=0
pids=()
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
  if [ ${#pids[@]} -ge 2 ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
