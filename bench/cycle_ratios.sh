#!/bin/sh
# The benchmark comparisons in processor cycles instead of wall time, which
# a shared machine disturbs far less. Needs perf (Debian's linux-perf) with
# access to the cycle counters; without them it says so and stops cleanly.
# Usage: bench/cycle_ratios.sh BUILD_DIR
set -eu
bench="$1/bench/gascomp_bench"
if ! command -v perf >/dev/null 2>&1; then
  echo "Cycle comparisons skipped: perf (Debian's linux-perf) is not installed."
  exit 0
fi
probe=$(perf stat -x, -e cycles:u true 2>&1 || true)
if ! echo "$probe" | grep -q '^[0-9][0-9]*,.*cycles:u'; then
  echo "Cycle comparisons skipped: perf cannot count cycles on this machine."
  exit 0
fi
cycles_per_iteration() {  # benchmark name
  out=$(perf stat -x, -e cycles:u "$bench" --benchmark_filter="^$1\$" --benchmark_min_time=0.5 \
        2>&1 | sed "s/\x1b\[[0-9;]*m//g")
  iterations=$(echo "$out" | awk -v name="$1" '$1 == name {print $6}')
  cycles=$(echo "$out" | grep 'cycles:u' | cut -d, -f1)
  echo $((cycles / iterations))
}
compare() {  # ours theirs label target
  ours=$(cycles_per_iteration "$1")
  theirs=$(cycles_per_iteration "$2")
  awk -v o="$ours" -v t="$theirs" -v label="$3" -v target="$4" 'BEGIN {
    r = o / t
    printf "  %-38s %9d / %9d cycles = %.3f (target <= %s: %s)\n", label, o, t, r, target,
           (r <= target ? "met" : "missed")
  }'
}
echo "Cycles per benchmark iteration (ours / alternative):"
compare BM_ReaderCaseTexts BM_StrtofCaseTexts "free-form reader vs strtof" 0.5
compare BM_FixedField12x3 BM_Snprintf12x3 "fixed_field 12/3 vs snprintf" 0.5
compare BM_FixedField12x4 BM_Snprintf12x4 "fixed_field 12/4 vs snprintf" 0.5
compare BM_FixedField8x4 BM_Snprintf8x4 "fixed_field 8/4 vs snprintf" 0.5
compare BM_RealPower BM_Powf "real_power vs powf" 1.5
