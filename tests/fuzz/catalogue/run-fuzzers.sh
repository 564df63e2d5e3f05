#!/usr/bin/env bash
# Runs every catalogue fuzz target for SECONDS (default 60) each, seeded with the real catalogue
# answers (and the small seeds beside this script). Usage: run-fuzzers.sh BUILD_DIR [SECONDS] [NAME]
set -euo pipefail
build=${1:?build folder of the fuzz preset}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
fixtures=${TAVELO_SHARED_DIR:-$(cd "$here/../../../.." && pwd)/shared}/fixtures/tmdb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
only=${3:-}
for bin in "$build"/bin/fuzz_catalogue_${only:-*}; do
  name=$(basename "$bin")
  mkdir -p "$work/$name"
  cp "$fixtures"/*.json "$work/$name/"
  if [ -d "$here/seeds/$name" ]; then cp "$here/seeds/$name"/* "$work/$name/"; fi
  echo "== $name for ${seconds}s"
  if ! "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -dict="$here/catalogue.dict" -print_final_stats=1 "$work/$name" >"$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log"
    echo "$name FAILED"
    exit 1
  fi
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)" "$work/$name.log" || true
done
