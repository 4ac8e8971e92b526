#!/usr/bin/env bash
# Installs what Velmora needs (scripts/packages.sh), then configures and
# builds it. Safe to run again: the build is incremental.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/packages.sh

BUILD_DIR=${VELMORA_BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${VELMORA_BUILD_TYPE:-RelWithDebInfo}
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
