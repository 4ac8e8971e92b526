#!/usr/bin/env bash
# Builds the application and every test once, with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test: any memory error, leak of
# ours or undefined behaviour fails the test that meets it. Ends with CTest's
# summary. The benchmarks and picture tools stay in the main build.
# -Og: under the sanitizers it compiles in about half the time of -O1, and the
# line tables (-g1) keep every report pointing at its line.
#   scripts/check.sh [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
CHECK_BUILD=${VELMORA_CHECK_BUILD_DIR:-build-check}

# A full disk shows up deep in the build as one compiler's write error; say
# it up front. A fresh test build takes about 3 GB.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ -n "$free_kb" ] && [ "$free_kb" -lt 3500000 ]; then
  echo "check.sh: only $((free_kb / 1024)) MB free here; a fresh test build needs about 3 GB" >&2
fi

if [ ! -f "$CHECK_BUILD/build.ninja" ]; then
  cmake -S . -B "$CHECK_BUILD" -G Ninja -DVELMORA_SANITIZE=ON \
    -DVELMORA_BENCHMARKS=OFF -DVELMORA_TOOLS=OFF -DVELMORA_QML_CACHEGEN=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-Og -g1" >/dev/null
fi
cmake --build "$CHECK_BUILD" --parallel "$(nproc)"
exec ctest --test-dir "$CHECK_BUILD" --output-on-failure --parallel "$(nproc)" "$@"
