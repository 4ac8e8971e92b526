#!/usr/bin/env bash
# Builds every test without a window, and the test that draws every QML
# file, with AddressSanitizer and UndefinedBehaviorSanitizer in a build of
# their own, and runs them. Any memory error, leak of ours or undefined
# behaviour fails the run.
#   scripts/sanitize.sh [main build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
MAIN_BUILD=${1:-${VELMORA_BUILD_DIR:-build}}
SAN_BUILD=${VELMORA_SANITIZE_BUILD_DIR:-build-sanitize}

if [ ! -f "$SAN_BUILD/build.ninja" ]; then
  # The same compiler launcher (a cache) as the main build, if it has one.
  launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "$MAIN_BUILD/CMakeCache.txt" 2>/dev/null || true)
  cmake -S . -B "$SAN_BUILD" -G Ninja -DVELMORA_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_C_COMPILER_LAUNCHER="$launcher"} >/dev/null
fi
cmake --build "$SAN_BUILD" --target sanitized_tests --parallel "$(nproc)"

# Leaks: only the one-off allocations inside the font database are let
# through (scripts/lsan.supp); anything of ours fails.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$SAN_BUILD" -L sanitized -E '^qml_module_tests$' --output-on-failure --parallel "$(nproc)"
# The GL driver is unloaded before the leak report, so its one-off
# allocations have no module left to be suppressed by: the window test is
# checked for memory errors and undefined behaviour, not for leaks.
ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=1 \
  ctest --test-dir "$SAN_BUILD" -R '^qml_module_tests$' --output-on-failure
