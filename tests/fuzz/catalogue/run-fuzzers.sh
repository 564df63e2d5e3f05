#!/usr/bin/env bash
# Runs every catalogue fuzz target for SECONDS (default 60) each, seeded with the real catalogue
# answers (and the small seeds beside this script). Usage: run-fuzzers.sh BUILD_DIR [SECONDS] [NAME]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fixtures=${TAVELO_SHARED_DIR:-$(cd "$here/../../../.." && pwd)/shared}/fixtures/tmdb
exec "$here/../run-group.sh" catalogue "${1:?build folder of the fuzz preset}" "${2:-60}" \
  "${3:-}" "$fixtures"
