#!/usr/bin/env bash
# Sets up (if needed) and starts Velmora on its default local store.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
exec "${VELMORA_BUILD_DIR:-build}/bin/velmora" "$@"
