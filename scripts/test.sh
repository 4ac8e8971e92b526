#!/usr/bin/env bash
# Sets up (if needed) and runs every test: first the tests again in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer, then short fuzz runs
# of the readers of outside text, then the tests of the main build; ends with
# CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/sanitize.sh "${VELMORA_BUILD_DIR:-build}"
./scripts/fuzz.sh
exec ctest --test-dir "${VELMORA_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
