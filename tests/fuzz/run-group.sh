#!/usr/bin/env bash
# Runs every fuzz target of one group (bin/fuzz_<GROUP>_*) for SECONDS (default 60) each with the
# group's dictionary, seeded with the small seeds beside the group (<GROUP>/seeds/<target>) and,
# when given, every *.json of SEED_DIR. The groups' run-fuzzers.sh call it.
# Usage: run-group.sh GROUP BUILD_DIR [SECONDS] [NAME] [SEED_DIR]
set -euo pipefail
group=${1:?fuzz group (a folder beside this script)}
build=${2:?build folder of the fuzz preset}
seconds=${3:-60}
only=${4:-}
seedDir=${5:-}
here=$(cd "$(dirname "$0")/$group" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
for bin in "$build"/bin/fuzz_${group}_${only:-*}; do
  name=$(basename "$bin")
  mkdir -p "$work/$name"
  if [ -n "$seedDir" ]; then cp "$seedDir"/*.json "$work/$name/"; fi
  if [ -d "$here/seeds/$name" ]; then cp "$here/seeds/$name"/* "$work/$name/"; fi
  echo "== $name for ${seconds}s"
  if ! "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -dict="$here/$group.dict" -print_final_stats=1 "$work/$name" >"$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log"
    echo "$name FAILED"
    exit 1
  fi
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)" "$work/$name.log" || true
done
