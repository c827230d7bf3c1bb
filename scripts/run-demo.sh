#!/usr/bin/env bash
# Builds the plugin and the demo, then shows what the plugin offers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/scripts/build.sh" "$build"
export FONTCONFIG_FILE="$root/tests/fonts.conf"
"$build/tools/fontdemo" classes
