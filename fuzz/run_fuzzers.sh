#!/bin/sh
# Runs each fuzzer for SECONDS from its seed corpus and its regression
# inputs; fails on any finding. Usage: fuzz/run_fuzzers.sh BUILD_DIR SECONDS
set -eu
build=$(cd "$1" && pwd)
seconds=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/artifacts"
# Anything the fuzzers make in a temporary directory stays in the build.
TMPDIR="$build/tmp"
export TMPDIR
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
trap 'rm -rf "$TMPDIR"' EXIT
for target in reader run fixed_field case_toml quantity_text; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp "$source_dir/fuzz/corpus/$target/"* "$corpus/"
  echo "fuzz_$target: $seconds s"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$corpus" "$source_dir/fuzz/regressions/$target" 2>&1 | tail -4
  # A finding leaves an artifact; the pipe above hides the fuzzer's status.
  if ls "$build/artifacts/$target-"* >/dev/null 2>&1; then
    echo "fuzz_$target found a failing input: $(ls "$build/artifacts/$target-"*)"
    exit 1
  fi
done
