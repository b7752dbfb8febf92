#!/bin/sh
# The real-gas commands of the Windows build under Wine against the Linux
# build: `run`, `gas`, `audit` and `sweep` of the examples, their tables,
# charts and messages. Standard output, standard error, the exit status and
# every file written must be the Linux build's text, numbers within 1e-12
# relative (the C libraries' exp, log and pow differ in the last bits; see
# docs/agreement.md). Inputs saved by Notepad (CR LF line ends) and file
# names with backslashes must work as on Linux.
# Usage: tests/windows/real_gas.sh WINE_RUN GASCOMP_EXE LINUX_GASCOMP SOURCE_DIR
set -eu
wine_run=$1
exe=$2
linux=$3
source_dir=$4
. "$(dirname "$0")/harness.sh"
keep_wine_server "$wine_run"
compare=$source_dir/tests/agreement/compare.py
gases=$source_dir/tests/agreement/gases

# The same folder for each build: the examples, a gas's states and its
# composition, and the same inputs as Notepad saves them (CR LF).
lay_out() {  # dir
  rm -rf "$1" && mkdir -p "$1/out"
  cp -R "$source_dir/examples" "$1/examples"
  cp "$gases/natural-gas.states.csv" "$1/states.csv"
  sed 's/$/\r/' "$gases/natural-gas.states.csv" > "$1/states-crlf.csv"
  printf 'methane 0.9\r\nethane 0.05\r\npropane 0.02\r\nnitrogen 0.01\r\nCO2 0.02\r\n' > "$1/gas.txt"
  sed 's/$/\r/' "$source_dir/examples/natural-gas-booster/case.toml" > "$1/booster-crlf.toml"
}
lay_out "$scratch/linux"
lay_out "$scratch/windows"

# One command through both builds in their folders; NAME.out, NAME.err and
# NAME.status land in each folder's out/, with the files the command wrote
# there (named NAME.*.svg, NAME.*.csv, ...).
count=0
both() {  # name arguments...
  name=$1
  shift
  for build in linux windows; do
    status=0
    if [ "$build" = linux ]; then
      (cd "$scratch/$build" && "$linux" "$@" > "out/$name.out" 2> "out/$name.err") || status=$?
    else
      (cd "$scratch/$build" && "$wine_run" "$exe" "$@" > "out/$name.out" 2> "out/$name.err") ||
        status=$?
    fi
    echo "$status" > "$scratch/$build/out/$name.status"
  done
  count=$((count + 1))
}
status_of() {  # name
  cat "$scratch/windows/out/$1.status"
}

for example in natural-gas-booster hydrogen-two-stage air-compressor co2-compressor; do
  case_file=examples/$example/case.toml
  both "run-$example" run "$case_file" --plot "out/run-$example.ts.svg"
  both "run-$example-US" run "$case_file" --units US
  both "run-$example-csv" run "$case_file" --format csv
  both "run-$example-json" run "$case_file" --format json --units US
  [ -f "$scratch/windows/out/run-$example.ts.svg" ] || fail "run $example: no chart written"
done
both sweep-booster sweep examples/natural-gas-booster/case.toml \
  --vary discharge.pressure=600:1400:100 -o out/sweep-booster.table.csv \
  --plot out/sweep-booster.chart.svg
both sweep-hydrogen sweep examples/hydrogen-two-stage/case.toml \
  --vary "cooler.outlet_temperature=30:50:5 degC" --format json --units US \
  -o out/sweep-hydrogen.table.json
both sweep-air sweep examples/air-compressor/case.toml \
  --vary compressor.efficiency.polytropic=0.7:0.85:0.05 --plot out/sweep-air.chart.svg
both sweep-co2 sweep examples/co2-compressor/case.toml --vary "discharge.pressure=5:7:0.5 MPa" \
  --vary compressor.stages=2:3:1
for table in sweep-booster.table.csv sweep-hydrogen.table.json sweep-air.chart.svg; do
  [ -s "$scratch/windows/out/$table" ] || fail "sweep: $table not written"
done
for dat in adiabatic polytropic; do
  both "audit-$dat" audit "examples/$dat/DCOMP.DAT"
  both "audit-$dat-gas" audit "examples/$dat/DCOMP.DAT" --gas methane=0.9,ethane=0.06,propane=0.04
done
both gas-text gas --composition @gas.txt --temperature 80degF --pressure 300psig
for format in text csv json; do
  both "gas-states-$format" gas --composition methane=0.85,ethane=0.07,propane=0.03,n-butane=0.01,isobutane=0.005,nitrogen=0.015,CO2=0.02 \
    --states states.csv --format "$format"
done
both gas-states-crlf gas --composition methane=0.85,ethane=0.07,propane=0.03,n-butane=0.01,isobutane=0.005,nitrogen=0.015,CO2=0.02 \
  --states states-crlf.csv --format csv
both run-crlf run booster-crlf.toml --format json --units US
# The refusals: a missing file, an unknown key, a gas that is no gas.
both run-missing run examples/none.toml
both run-unknown-key sweep examples/natural-gas-booster/case.toml --vary inlet.pressur=200:300:50
both gas-unknown gas --composition methane=0.9,ethan=0.1 --temperature 300 --pressure 100
[ "$(status_of run-missing)" = 2 ] || fail "run of a missing file: status $(status_of run-missing)"
[ "$(status_of gas-unknown)" = 2 ] || fail "gas with an unknown name: status $(status_of gas-unknown)"

# What Notepad saves reads as the Linux files do.
for build in linux windows; do
  cmp -s "$scratch/$build/out/gas-states-csv.out" "$scratch/$build/out/gas-states-crlf.out" ||
    fail "$build: the states with CR LF give another table"
  cmp -s "$scratch/$build/out/run-natural-gas-booster-json.out" "$scratch/$build/out/run-crlf.out" ||
    fail "$build: the case file with CR LF gives other rows"
done
# A Windows path with backslashes names the same case (the JSON rows name no file).
status=0
(cd "$scratch/windows" && "$wine_run" "$exe" run 'examples\natural-gas-booster\case.toml' \
  --format json > backslash.out 2> backslash.err) || status=$?
[ "$status" = 0 ] || fail "backslash path: status $status: $(cat "$scratch/windows/backslash.err")"
mkdir -p "$scratch/slash" "$scratch/backslash"
(cd "$scratch/linux" && "$linux" run examples/natural-gas-booster/case.toml --format json \
  > "$scratch/slash/case.json")
cp "$scratch/windows/backslash.out" "$scratch/backslash/case.json"
python3 "$compare" --label "a path with backslashes" linux="$scratch/slash" \
  windows="$scratch/backslash" || fail "backslash path: another result"
[ "$(status_of run-natural-gas-booster)" = 0 ] || fail "the booster example: status $(status_of run-natural-gas-booster)"
echo "real-gas commands: $count, each through both builds"
python3 "$compare" --table --label "the Windows build's real-gas outputs" \
  linux="$scratch/linux/out" windows="$scratch/windows/out" || fail "outputs differ"
finish "Windows build: the real-gas commands as on Linux"
