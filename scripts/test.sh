#!/usr/bin/env bash
# Sets up (if needed) and runs every test; ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
exec ctest --test-dir "${VELMORA_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
