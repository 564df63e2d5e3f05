#!/usr/bin/env bash
# Runs every fuzz target of one group (bin/fuzz_<GROUP>_*) for SECONDS (default 60) each with the
# group's dictionary. Each run starts from the corpus kept in the repository
# (<GROUP>/corpus/<target>), the small seeds beside the group (<GROUP>/seeds/<target>) and, when
# given, every *.json of SEED_DIR; new finds go to a scratch folder, so the kept corpus only
# changes with --merge, which minimises kept corpus, seeds and finds together (libFuzzer's
# -merge=1) and writes the result back as the kept corpus. SEED_DIR's files and finds over 8 KB
# are never kept. A failing input is copied to
# BUILD_DIR/fuzz-artifacts. The groups' run-fuzzers.sh call it.
# Usage: run-group.sh [--merge] GROUP BUILD_DIR [SECONDS] [NAME] [SEED_DIR]
set -euo pipefail
merge=0
if [ "${1:-}" = "--merge" ]; then
  merge=1
  shift
fi
group=${1:?fuzz group (a folder beside this script)}
build=$(cd "${2:?build folder of the fuzz preset}" && pwd)
seconds=${3:-60}
only=${4:-}
seedDir=${5:-}
here=$(cd "$(dirname "$0")/$group" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
found=0
for bin in "$build"/bin/fuzz_${group}_${only:-*}; do
  [ -x "$bin" ] || continue
  found=1
  name=$(basename "$bin")
  kept="$here/corpus/$name"
  mkdir -p "$work/$name/finds" "$work/$name/seeds" "$kept"
  mkdir -p "$work/$name/shared"
  if [ -n "$seedDir" ]; then cp "$seedDir"/*.json "$work/$name/shared/"; fi
  if [ -d "$here/seeds/$name" ]; then cp "$here/seeds/$name"/* "$work/$name/seeds/"; fi
  echo "== $name for ${seconds}s"
  # libFuzzer writes new finds to the first folder only.
  if ! "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -dict="$here/$group.dict" -artifact_prefix="$artifacts/$name-" -print_final_stats=1 \
      "$work/$name/finds" "$kept" "$work/$name/seeds" "$work/$name/shared" >"$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log"
    echo "$name FAILED (input in $artifacts)"
    exit 1
  fi
  grep -E "^(Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb)" "$work/$name.log" || true
  if [ "$merge" = 1 ]; then
    # The shared answers are read from their folder at run time, never kept: neither they nor
    # the large finds grown from them go into the repository.
    find "$work/$name/finds" -type f -size +8k -delete
    mkdir -p "$work/$name/merged"
    "$bin" -merge=1 -timeout=20 -rss_limit_mb=4096 "$work/$name/merged" "$kept" \
      "$work/$name/seeds" "$work/$name/finds" >"$work/$name.merge.log" 2>&1 ||
      { tail -n 30 "$work/$name.merge.log"; echo "$name merge FAILED"; exit 1; }
    rm -rf "$kept"
    mv "$work/$name/merged" "$kept"
    echo "kept corpus: $(find "$kept" -type f | wc -l) inputs, $(cat "$kept"/* 2>/dev/null | wc -c) bytes"
  fi
done
if [ "$found" = 0 ]; then
  echo "no target matches $build/bin/fuzz_${group}_${only:-*}"
  exit 1
fi
