#!/usr/bin/env bash
# Builds the application and every test once, with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test: any memory error, leak of
# ours or undefined behaviour fails the test that meets it. Ends with CTest's
# summary. The benchmarks and picture tools stay in the main build.
#   scripts/check.sh [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
CHECK_BUILD=${VELMORA_CHECK_BUILD_DIR:-build-check}

if [ ! -f "$CHECK_BUILD/build.ninja" ]; then
  cmake -S . -B "$CHECK_BUILD" -G Ninja -DVELMORA_SANITIZE=ON \
    -DVELMORA_BENCHMARKS=OFF -DVELMORA_TOOLS=OFF -DVELMORA_QML_CACHEGEN=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
fi
cmake --build "$CHECK_BUILD" --parallel "$(nproc)"
exec ctest --test-dir "$CHECK_BUILD" --output-on-failure --parallel "$(nproc)" "$@"
