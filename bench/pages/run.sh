#!/usr/bin/env bash
# Every page and in-page action of the page benchmarks on the heavy store, a
# line each that a script can read:
#   scale <n> <benchmark> <median ms> <ms over the empty page> <budget ms> ok|over
# A page switch is held to the empty page plus one frame (16.7 ms), an
# in-page action to one frame, the first visit to Finance as the store reads
# ahead to two; at a larger scale each budget doubles. The median is over
# VELMORA_BENCH_REPETITIONS runs (3) of each benchmark.
#   bench/pages/run.sh [build dir] [scale ...]      e.g. bench/pages/run.sh build 1 4
set -euo pipefail
BUILD=${1:-build}
shift || true
SCALES=${*:-1}
cd "$(dirname "$0")/../.."
cmake --build "$BUILD" --target pages_bench >/dev/null
LOG=$(mktemp)
trap 'rm -f "$LOG"' EXIT
failed=0
for scale in $SCALES; do
  # The figures go to standard output; Qt's and the benchmark's chatter to
  # the log, shown only when the run breaks off, so a table cut short says so.
  VELMORA_HEAVY_SCALE=$scale xvfb-run -a -s "-screen 0 1600x1000x24 +extension GLX" \
    env QT_QPA_PLATFORM=xcb "$BUILD/bench/pages/pages_bench" --benchmark_format=csv \
    --benchmark_repetitions="${VELMORA_BENCH_REPETITIONS:-3}" --benchmark_report_aggregates_only=true 2>"$LOG" |
    awk -F, -v scale="$scale" '
      $1 ~ /(_median|manual_time)"?$/ {
        name = $1; gsub(/"/, "", name); sub(/\/.*/, "", name)
        order[++n] = name; ms[name] = $3
      }
      END {
        frame = 1000 / 60; factor = scale > 1 ? 2 : 1
        empty = ms["BM_SwitchToEmptyPage"]
        for (i = 1; i <= n; i++) {
          name = order[i]
          if (name == "BM_SwitchToEmptyPage" || name == "BM_FirstVisitWithoutReadingAhead") {
            printf "scale %s %s %.1f %+.1f - -\n", scale, name, ms[name], ms[name] - empty; continue
          }
          switching = name ~ /^BM_(SwitchTo|FirstVisit)/
          budget = (name == "BM_FirstVisitAsTheStoreReadsAhead" ? 2 : 1) * frame * factor
          cost = switching ? ms[name] - empty : ms[name]
          printf "scale %s %s %.1f %+.1f %.1f %s\n", scale, name, ms[name], ms[name] - empty, budget, cost <= budget ? "ok" : "over"
        }
      }' || { echo "scale $scale: the page benchmarks broke off:" >&2; tail -5 "$LOG" >&2; failed=1; }
done
exit $failed
