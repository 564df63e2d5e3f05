#!/usr/bin/env bash
# Runs every fuzz group (each folder here with a run-fuzzers.sh) for SECONDS (default 60) per
# target; --merge keeps each target's finds in its corpus (see run-group.sh).
# Usage: run-all.sh [--merge] BUILD_DIR [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
merge=()
if [ "${1:-}" = "--merge" ]; then merge=(--merge); shift; fi
build=${1:?build folder of the fuzz preset}
for script in "$here"/*/run-fuzzers.sh; do
  echo "=== $(basename "$(dirname "$script")")"
  "$script" "${merge[@]}" "$build" "${2:-60}"
done
