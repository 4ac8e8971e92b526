#!/usr/bin/env bash
# Short libFuzzer runs of the readers of outside text: the amount reader, the
# colour reader and the settings value reader, side by side, each for
# VELMORA_FUZZ_SECONDS (30) from the seeds in fuzz/corpus. A crash, a
# sanitizer report or a broken property fails the run and leaves the input in
# the fuzz build folder.
#   scripts/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_BUILD=${VELMORA_FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${VELMORA_FUZZ_SECONDS:-30}

if [ ! -f "$FUZZ_BUILD/build.ninja" ]; then
  launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "${VELMORA_BUILD_DIR:-build}/CMakeCache.txt" 2>/dev/null || true)
  cmake -S fuzz -B "$FUZZ_BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} >/dev/null
fi
cmake --build "$FUZZ_BUILD" --parallel "$(nproc)"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
pids=()
targets=(amount colour settings_value)
for t in "${targets[@]}"; do
  cp -r "fuzz/corpus/$t" "$WORK/$t"
  "$FUZZ_BUILD/fuzz_$t" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -rss_limit_mb=2048 \
    -artifact_prefix="$FUZZ_BUILD/crash-$t-" "$WORK/$t" > "$WORK/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if ! wait "${pids[$i]}"; then
    status=1
    echo "fuzz_$t FAILED:"
    tail -n 60 "$WORK/$t.log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$WORK/$t.log")
  echo "fuzz_$t: ${runs:-?} executions in ${SECONDS_EACH} s"
done
exit $status
