#!/usr/bin/env bash
# Configures and builds the tree. Usage: scripts/build.sh BUILD_DIR [sanitize]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: build.sh BUILD_DIR [sanitize]}
sanitize=OFF
[ "${2:-}" = sanitize ] && sanitize=ON
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i386.cmake" \
  -DFONTSERVICES_SANITIZE="$sanitize" >/dev/null
cmake --build "$build" -j"$(nproc)"
