#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, whose tests also run each
# benchmark once briefly and whose installed package the examples are then
# built against and run (scripts/test-examples.sh), then an AddressSanitizer +
# UndefinedBehaviorSanitizer build without the benchmarks. Then builds the
# fuzz targets alone with clang and runs each for a minute, as many at once as
# there are cores, from the kept regressions and seeds and an empty corpus
# with a fixed seed (scripts/fuzz.sh --smoke). Each build's checks run while
# the next build compiles, their output printed when they end; each stage's
# time is printed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# The stages' times and the output of the checks run alongside a build.
logs="$root/build/run-tests"
mkdir -p "$logs"
rm -f "$logs/times"
alongside_pid=
finish() {
  [ -z "$alongside_pid" ] || kill "$alongside_pid" 2>/dev/null || true
}
trap finish EXIT

# stage NAME COMMAND...: runs the command and notes how long it took.
stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  printf '  %-16s %5d s\n' "$name" $((SECONDS - start)) >>"$logs/times"
}
# alongside COMMAND...: runs the command in the background, its output kept
# until finish_alongside prints it and fails if the command failed.
alongside() {
  "$@" >"$logs/alongside" 2>&1 &
  alongside_pid=$!
}
finish_alongside() {
  local status=0
  wait "$alongside_pid" || status=$?
  alongside_pid=
  cat "$logs/alongside"
  return "$status"
}

normal_checks() {
  stage "normal tests" ctest --test-dir "$root/build" --output-on-failure -j"$jobs"
  stage "examples" "$root/scripts/test-examples.sh" "$root/build"
}
sanitizer_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs"
}

stage "normal build" "$root/scripts/build.sh" "$root/build"
alongside normal_checks

stage "sanitizer build" "$root/scripts/build.sh" "$root/build-asan" sanitize
finish_alongside
alongside stage "sanitizer tests" sanitizer_tests

stage "fuzz build" "$root/scripts/build.sh" "$root/build-fuzz" fuzz
finish_alongside
stage "fuzz smoke" "$root/scripts/fuzz.sh" --smoke 60

echo "run-tests: each stage's time (checks ran alongside the next build)"
cat "$logs/times"
