#!/bin/sh
# Writes the differential table of case files into DIR, one file per case:
# both calculation types, ordinary and edge values, infinities and NaNs, and
# every way a case is rejected. Usage: tests/windows/generate_cases.sh DIR
set -eu
out=$1
mkdir -p "$out"
n=0
emit() {  # text
  n=$((n + 1))
  printf '%s' "$1" > "$out/case$(printf %04d $n).dat"
}
for keyword in ADIABATIC adiabatic POLYTROPIC polytropic; do
  for flow in 25000 50000 1e5 0 -100 1.5E7; do
    for pressures in "14.7 58.8" "100 300" "100 100" "50 20" "0 10" "1e-3 5e4"; do
      for gas in "60 1.3 16.04" "80 1.25 18.5" "-40 1.4 28.96" "300 1.0 44" "100 1.67 2"; do
        for third in "0.998 0.985 0.76" "1 0.9 0.7" "0.98 0.95 0" "0.5 1.5 1"; do
          # A thinned grid: a few hundred cases, every value taking part.
          m=$(( $(printf '%s' "$keyword$flow$pressures$gas$third" | cksum | cut -d' ' -f1) % 9 ))
          [ "$m" -eq 0 ] || continue
          emit "$keyword
$flow, $pressures
$gas
$third
"
        done
      done
    done
  done
done
for special in "INF 14.7 58.8" "-inf 14.7 58.8" "NaN 14.7 58.8" "25000 -INF 58.8" \
               "25000 14.7 nan" "1e39 14.7 58.8" "1e-46 14.7 58.8" "2*25000 58.8" \
               "25000,,58.8" "25000 14.7 58.8 / ignored" "25000 14.7 /" "2.5D4 1.47Q1 5.88E+1"; do
  for keyword in ADIABATIC POLYTROPIC; do
    emit "$keyword
$special
60 1.3 16.04
0.998 0.985 0.76
"
  done
done
# Every rejection: keywords, bad values, a short file, an empty one, line ends.
for text in "Adiabatic" "ADIABATIC CASE" " ADIABATIC" "ISOTHERMAL" "POLYTROPIC-2"; do
  emit "$text
25000 14.7 58.8
60 1.3 16.04
0.998 0.985 0.76
"
done
for bad in "14.7;" "1.2.3" "1E+-3" "1E5-3x" "2*3*5" "'5'" "x"; do
  emit "ADIABATIC
25000 $bad 58.8
60 1.3 16.04
0.998 0.985 0.76
"
done
emit ""
emit "ADIABATIC
"
emit "POLYTROPIC
25000 14.7 58.8
60 1.3 16.04
0.998 0.985"
emit "$(printf 'ADIABATIC\r\n25000\t14.7\t58.8\r\n60 1.3 16.04\r\n0.998 0.985 0.76')"
emit "$(printf '\357\273\277POLYTROPIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n')"
echo "$n cases"
