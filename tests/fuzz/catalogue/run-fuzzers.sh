#!/usr/bin/env bash
# Runs every catalogue fuzz target for SECONDS (default 60) each, from the kept corpus, seeded with
# the real catalogue answers (and the small seeds beside this script); --merge keeps the finds
# (see ../run-group.sh). Usage: run-fuzzers.sh [--merge] BUILD_DIR [SECONDS] [NAME]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
merge=()
if [ "${1:-}" = "--merge" ]; then merge=(--merge); shift; fi
fixtures=${TAVELO_SHARED_DIR:-$(cd "$here/../../../.." && pwd)/shared}/fixtures/tmdb
exec "$here/../run-group.sh" "${merge[@]}" catalogue "${1:?build folder of the fuzz preset}" \
  "${2:-60}" "${3:-}" "$fixtures"
