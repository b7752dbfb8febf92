#!/bin/sh
# The benchmark comparisons in processor cycles instead of wall time, which
# a shared machine disturbs far less, each printed beside its target. Needs
# perf (Debian's linux-perf) with access to the cycle counters; without
# them it lists the targets, says why nothing was measured and stops
# cleanly.
# Usage: bench/cycle_ratios.sh BUILD_DIR
set -eu
bench="$1/bench/gascomp_bench"

# The targets, as bench/bench_main.cpp and bench/whole_run.sh check them.
# A ratio is ours / the alternative: 1/3 is "at least 3 times as fast".
reader_target=0.3333     # free-form reader: at least 3x strtof
fixed_field_target=0.5   # fixed_field: at least 2x snprintf
real_power_target=3      # real_power: at most 3x powf
whole_case_target=500000 # whole cases per second, at least
whole_run_target=1.15    # a whole run: at most 1.15x a minimal C program

targets() {
  echo "Targets:"
  echo "  free-form reader vs strtof          ratio <= $reader_target (at least 3x as fast)"
  echo "  fixed_field vs snprintf (each size) ratio <= $fixed_field_target (at least 2x as fast)"
  echo "  real_power vs powf                  ratio <= $real_power_target"
  echo "  whole case (BM_WholeCase)           >= $whole_case_target cases per second"
  echo "  whole run vs minimal C program      ratio <= $whole_run_target (bench/whole_run.sh)"
}

skip() {  # reason
  echo "Cycle comparisons skipped: $1."
  targets
  exit 0
}
command -v perf >/dev/null 2>&1 || skip "perf (Debian's linux-perf) is not installed"
probe=$(perf stat -x, -e cycles:u true 2>&1 || true)
echo "$probe" | grep -q '^[0-9][0-9]*,.*cycles:u' || skip "perf cannot count cycles on this machine"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one benchmark under perf; sets iterations, cycles and per_second
# (iterations per second of the benchmark's own real time).
measure() {  # benchmark name
  perf stat -x, -e cycles:u -o "$scratch/counts" "$bench" --benchmark_filter="^$1\$" \
    --benchmark_min_time=0.5 2> /dev/null |
    sed "s/\x1b\[[0-9;]*m//g" > "$scratch/table"
  row=$(awk -v name="$1" '$1 == name {print $2, $3, $6}' "$scratch/table")
  iterations=${row##* }
  per_second=$(echo "$row" | awk '{
    scale = $2 == "ns" ? 1e9 : $2 == "us" ? 1e6 : $2 == "ms" ? 1e3 : 1
    printf "%.0f", scale / $1
  }')
  cycles=$(grep 'cycles:u' "$scratch/counts" | cut -d, -f1)
}

compare() {  # ours theirs label target
  measure "$1"
  ours=$((cycles / iterations))
  measure "$2"
  theirs=$((cycles / iterations))
  awk -v o="$ours" -v t="$theirs" -v label="$3" -v target="$4" 'BEGIN {
    r = o / t
    printf "  %-32s %9d / %9d cycles = %.3f (%.2fx %s; target <= %s: %s)\n", label, o, t, r,
           r < 1 ? 1 / r : r, r < 1 ? "faster" : "slower", target,
           (r <= target ? "met" : "MISSED")
  }'
}

echo "Cycles per benchmark iteration (ours / alternative):"
compare BM_ReaderCaseTexts BM_StrtofCaseTexts "free-form reader vs strtof" "$reader_target"
compare BM_FixedField12x3 BM_Snprintf12x3 "fixed_field 12/3 vs snprintf" "$fixed_field_target"
compare BM_FixedField12x4 BM_Snprintf12x4 "fixed_field 12/4 vs snprintf" "$fixed_field_target"
compare BM_FixedField8x4 BM_Snprintf8x4 "fixed_field 8/4 vs snprintf" "$fixed_field_target"
compare BM_RealPower BM_Powf "real_power vs powf" "$real_power_target"
measure BM_WholeCase
awk -v c="$((cycles / iterations))" -v s="$per_second" -v target="$whole_case_target" 'BEGIN {
  printf "  %-32s %9d cycles per case, %.0f cases per second (target >= %s: %s)\n",
         "whole case", c, s, target, (s >= target ? "met" : "MISSED")
}'
printf "  %-32s measured by bench/whole_run.sh (target <= %s)\n" "whole run vs minimal C program" \
  "$whole_run_target"
