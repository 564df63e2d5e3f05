#!/usr/bin/env bash
# Runs every playback fuzz target for SECONDS (default 60) each, seeded with the answers beside
# this script. Usage: run-fuzzers.sh BUILD_DIR [SECONDS] [NAME]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../run-group.sh" playback "${1:?build folder of the fuzz preset}" "${2:-60}" "${3:-}"
