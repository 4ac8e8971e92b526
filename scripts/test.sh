#!/usr/bin/env bash
# Sets up (if needed) and runs every test: short fuzz runs of the readers of
# outside text, then one build of the application and every test with
# AddressSanitizer and UndefinedBehaviorSanitizer, whose tests all run; ends
# with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/packages.sh
./scripts/fuzz.sh
exec ./scripts/check.sh
