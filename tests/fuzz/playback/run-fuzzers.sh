#!/usr/bin/env bash
# Runs every playback fuzz target for SECONDS (default 60) each, seeded with the answers beside
# this script. Usage: run-fuzzers.sh BUILD_DIR [SECONDS] [NAME]
set -euo pipefail
build=${1:?build folder of the fuzz preset}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
only=${3:-}
for bin in "$build"/bin/fuzz_playback_${only:-*}; do
  name=$(basename "$bin")
  mkdir -p "$work/$name"
  cp "$here/seeds/$name"/* "$work/$name/"
  echo "== $name for ${seconds}s"
  if ! "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -dict="$here/playback.dict" -print_final_stats=1 "$work/$name" >"$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log"
    echo "$name FAILED"
    exit 1
  fi
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)" "$work/$name.log" || true
done
