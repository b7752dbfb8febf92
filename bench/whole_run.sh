#!/bin/sh
# Whole-process cost: gascomp against a minimal statically linked C program
# that reads the same case file and writes the same bytes.
# Usage: bench/whole_run.sh BUILD_DIR [RUNS]
set -eu
build=$(cd "$1" && pwd)
runs=${2:-2000}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$source_dir/examples/adiabatic/DCOMP.DAT" "$scratch/"
(cd "$scratch" && "$build/app/gascomp" > console.out && mv RCOMP.RES file.out)

c_array() {  # name file: a C string literal array of the file's bytes
  printf 'static const char %s[] = {' "$1"
  od -An -v -tx1 "$2" | tr -s ' \n' ' ' | sed 's/ \([0-9a-f][0-9a-f]\)/0x\1,/g'
  printf '0};\n'
}
{
  c_array console_bytes "$scratch/console.out"
  c_array file_bytes "$scratch/file.out"
} > "$scratch/minimal_report.h"
cc -O2 -static -I"$scratch" "$source_dir/bench/minimal_run.c" -o "$scratch/minimal_run"
cc -O2 -static -DIN_PLACE -I"$scratch" "$source_dir/bench/minimal_run.c" \
  -o "$scratch/minimal_in_place"

# Both must produce the same bytes.
mkdir "$scratch/check"
cp "$source_dir/examples/adiabatic/DCOMP.DAT" "$scratch/check/"
for minimal in minimal_run minimal_in_place; do
  (cd "$scratch/check" && "$scratch/$minimal" > console.out)
  cmp "$scratch/check/console.out" "$scratch/console.out"
  cmp "$scratch/check/RCOMP.RES" "$scratch/file.out"
done

echo "Whole runs, gascomp against a minimal C program that replaces RCOMP.RES the same way:"
"$build/bench/spawn_timer" "$scratch" "$runs" gascomp "$build/app/gascomp" \
  "minimal C" "$scratch/minimal_run" 1.15
echo "What the safe replacement costs, minimal C replacing against writing in place:"
"$build/bench/spawn_timer" "$scratch" "$runs" "replacing" "$scratch/minimal_run" \
  "in place" "$scratch/minimal_in_place"
