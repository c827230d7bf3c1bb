#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (whose installed package the
# examples are then built against and run), then an AddressSanitizer +
# UndefinedBehaviorSanitizer build. Then the fuzzing build replays the fuzz
# targets' kept regressions and seeds, and runs each target for a minute, two
# at a time, from an empty corpus with a fixed seed (scripts/fuzz.sh --smoke).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"
"$root/scripts/test-examples.sh" "$root/build"

"$root/scripts/build.sh" "$root/build-asan" sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs"

"$root/scripts/build.sh" "$root/build-fuzz" fuzz
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-fuzz" --output-on-failure -j"$jobs" -R '^fuzz_replay_'
"$root/scripts/fuzz.sh" --smoke 60
