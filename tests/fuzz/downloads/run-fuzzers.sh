#!/usr/bin/env bash
# Runs every downloads fuzz target for SECONDS (default 60) each, from the kept corpus and the
# answers beside this script; --merge keeps the finds (see ../run-group.sh).
# Usage: run-fuzzers.sh [--merge] BUILD_DIR [SECONDS] [NAME]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
merge=()
if [ "${1:-}" = "--merge" ]; then merge=(--merge); shift; fi
exec "$here/../run-group.sh" "${merge[@]}" downloads "${1:?build folder of the fuzz preset}" \
  "${2:-60}" "${3:-}"
