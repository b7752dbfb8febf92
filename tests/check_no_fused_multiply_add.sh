#!/bin/sh
# The models and decimal conversions must round every operation once. This
# compiles the files that do floating-point arithmetic for an FMA-capable processor at each optimisation level, with
# each compiler present, and fails if any fused multiply-add appears. It also
# checks the libraries of this build.
set -eu
source_dir=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for compiler in g++ clang++; do
  command -v "$compiler" >/dev/null 2>&1 || continue
  for level in -O0 -O1 -O2 -O3; do
    for source in calc/adiabatic.cpp calc/polytropic.cpp calc/real_power.cpp \
                  calc/mechanical_losses.cpp textio/fixed_field.cpp textio/number_scanner.cpp; do
      source="$source_dir/$source"
      object="$scratch/$(basename "$source").o"
      "$compiler" -std=c++20 $level -march=haswell -ffp-contract=off -I"$source_dir" \
        -c "$source" -o "$object"
      if objdump -d "$object" | grep -Eq 'vf(n)?m(add|sub)'; then
        echo "fused multiply-add in $source ($compiler $level)"
        status=1
      fi
    done
  done
done
for library in "$@"; do
  if objdump -d "$library" | grep -Eq 'vf(n)?m(add|sub)'; then
    echo "fused multiply-add in $library"
    status=1
  fi
done
exit $status
