#!/usr/bin/env bash
# Builds the tests of the store and its threads (the read-ahead, the quick
# check beside the load, the running-copy socket) with ThreadSanitizer in a
# build of their own and runs them; any data race fails the run.
#   scripts/tsan.sh [rounds]   (default 3: races show up by chance)
set -euo pipefail
cd "$(dirname "$0")/.."
TSAN_BUILD=${VELMORA_TSAN_BUILD_DIR:-build-tsan}
ROUNDS=${1:-3}
TARGETS=(model_store_tests store_engine_tests platform_running_copy_tests)

if [ ! -f "$TSAN_BUILD/build.ninja" ]; then
  launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "${VELMORA_BUILD_DIR:-build}/CMakeCache.txt" 2>/dev/null || true)
  cmake -S . -B "$TSAN_BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_C_FLAGS=-fsanitize=thread \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
    ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_C_COMPILER_LAUNCHER="$launcher"} >/dev/null
fi
cmake --build "$TSAN_BUILD" --target "${TARGETS[@]}" --parallel "$(nproc)"

# Qt itself is not built with the sanitizer, so its own locks are invisible
# to it; a race reported inside Qt alone is not ours to mend, but every
# report still fails the run so that it is looked at.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
pattern=$(IFS='|'; echo "^(${TARGETS[*]})\$")
for round in $(seq "$ROUNDS"); do
  echo "ThreadSanitizer round $round of $ROUNDS"
  ctest --test-dir "$TSAN_BUILD" -R "$pattern" --output-on-failure
done
