#!/usr/bin/env bash
# Installs the 32-bit toolchain and the i386 libraries the build needs.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++-multilib clang-format
  libfreetype-dev:i386 libharfbuzz-dev:i386 libfontconfig-dev:i386 libicu-dev:i386
  libcairo2-dev:i386 libffi-dev:i386 libgtest-dev:i386 libgmock-dev:i386 libbenchmark-dev:i386
  libpango1.0-dev:i386 libc6-dbg:i386 fonts-dejavu-core fonts-freefont-otf fonts-urw-base35 unicode-data
  fonts-noto-cjk fonts-noto-color-emoji fonts-inter-variable
  clang-14 libclang-rt-14-dev
  poppler-utils libxml2-utils fontconfig
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
echo "setup: installing ${missing[*]}" >&2
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
