#!/usr/bin/env bash
# Configures and builds the tree. Usage: scripts/build.sh BUILD_DIR [sanitize|fuzz]
# sanitize: gcc with ASan and UBSan; fuzz: clang with libFuzzer, ASan and UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: build.sh BUILD_DIR [sanitize]}
sanitize=OFF fuzz=OFF toolchain=i386
case "${2:-}" in
  sanitize) sanitize=ON ;;
  fuzz) fuzz=ON toolchain=i386-clang ;;
esac
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" \
  -DFONTSERVICES_SANITIZE="$sanitize" -DFONTSERVICES_FUZZ="$fuzz" >/dev/null
cmake --build "$build" -j"${FONTSERVICES_JOBS:-$(nproc)}"
