#!/usr/bin/env bash
# Configures and builds the tree; usage() says how.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  cat >&2 <<'EOF'
usage: scripts/build.sh BUILD_DIR [normal|sanitize|fuzz] [TARGET...]
  normal    gcc: everything, the benchmarks too (the default)
  sanitize  gcc with ASan and UBSan: everything but the benchmarks
  fuzz      clang with libFuzzer, ASan and UBSan: the fuzz targets only
  TARGET... only these targets and what they need
FONTSERVICES_JOBS sets the number of parallel jobs (default: the cores this
process may use).
EOF
  exit 2
}
[ $# -ge 1 ] && [ -n "$1" ] || usage
build=$1
mode=${2:-normal}
shift $(($# >= 2 ? 2 : 1))
targets=("$@")
sanitize=OFF fuzz=OFF bench=ON toolchain=i386
case "$mode" in
  normal) ;;
  sanitize) sanitize=ON bench=OFF ;;
  fuzz) fuzz=ON bench=OFF toolchain=i386-clang ;;
  *)
    echo "build.sh: unknown mode '$mode'" >&2
    usage
    ;;
esac
[ ${#targets[@]} -gt 0 ] || [ "$mode" != fuzz ] || targets=(fuzz_targets)

"$root/scripts/setup.sh"
# A new build directory is configured for Ninja; one configured before keeps
# the generator it has.
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
if ! configure_output=$(cmake -S "$root" -B "$build" "${generator[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" -DFONTSERVICES_SANITIZE="$sanitize" \
  -DFONTSERVICES_FUZZ="$fuzz" -DFONTSERVICES_BENCH="$bench" 2>&1); then
  printf '%s\n' "$configure_output" >&2
  echo "build.sh: configuring $build failed" >&2
  exit 1
fi
target_options=()
for target in "${targets[@]}"; do target_options+=(--target "$target"); done
cmake --build "$build" -j"${FONTSERVICES_JOBS:-$(nproc)}" "${target_options[@]}"
