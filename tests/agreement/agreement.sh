#!/bin/sh
# The agreement of the three builds: every case of tests/agreement/cases
# through `gascomp run --format json --units SI --plot` and every gas of
# tests/agreement/gases through `gascomp gas --states --format json`, by the
# native program, by gascomp.exe under Wine and by the page's engine under
# node; then every number pairwise within 1e-12 relative and all else
# byte-identical (compare.py), with the table of the differences; then the
# C libraries' functions compared alone (libm_probe.sh).
# Usage: tests/agreement/agreement.sh NATIVE_GASCOMP WINDOWS_BUILD BUILD_WEB SOURCE_DIR
#   (WINDOWS_BUILD holds app/gascomp.exe and wine-run.sh; BUILD_WEB gascomp-engine.js)
set -eu
native=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
windows_build=$(cd "$2" && pwd)
build_web=$(cd "$3" && pwd)
source_dir=$(cd "$4" && pwd)
here=$source_dir/tests/agreement
exe=$windows_build/app/gascomp.exe
wine_run=$windows_build/wine-run.sh
for file in "$native" "$exe" "$wine_run" "$build_web/gascomp-engine.js"; do
  [ -e "$file" ] || { echo "agreement: $file is missing (make, make windows, make web)"; exit 2; }
done

# The comparer first: it must tell agreeing outputs from others.
if ! python3 "$here/compare_test.py" > /dev/null 2>&1; then
  python3 "$here/compare_test.py"
  echo "agreement: compare.py fails its own cases"
  exit 1
fi

scratch=$(mktemp -d)
trap '"$wine_run" --stop-server 2> /dev/null || true; rm -rf "$scratch"' EXIT
# The first start of Wine makes its prefix; one server for all the runs.
"$wine_run" wineboot -i > /dev/null 2>&1 || true
"$wine_run" --keep-server 2> /dev/null || true

# One build's outputs into $scratch/LABEL: for each case NAME.json (standard
# output), NAME.err, NAME.status and NAME.svg; for each gas gas-NAME.json,
# .err and .status. Each command runs in a folder of its own holding its
# input under the name the engine is given, so that the outputs name the
# same files.
outputs() {  # label program...
  label=$1
  shift
  out=$scratch/$label
  mkdir -p "$out"
  for case_file in "$here"/cases/*.toml; do
    name=$(basename "$case_file" .toml)
    work=$scratch/work-$label-$name
    mkdir -p "$work" && cp "$case_file" "$work/$name.toml"
    status=0
    (cd "$work" && "$@" run "$name.toml" --format json --units SI --plot x.svg \
      > "$out/$name.json" 2> "$out/$name.err") || status=$?
    echo "$status" > "$out/$name.status"
    [ ! -e "$work/x.svg" ] || cp "$work/x.svg" "$out/$name.svg"
  done
  for states in "$here"/gases/*.states.csv; do
    name=$(basename "$states" .states.csv)
    work=$scratch/work-$label-gas-$name
    mkdir -p "$work" && cp "$states" "$work/states.csv"
    status=0
    (cd "$work" && "$@" gas --composition "$(cat "$here/gases/$name.composition")" \
      --states states.csv --format json > "$out/gas-$name.json" 2> "$out/gas-$name.err") ||
      status=$?
    echo "$status" > "$out/gas-$name.status"
  done
}

outputs linux "$native"
outputs windows "$wine_run" "$exe"
mkdir -p "$scratch/wasm"
node "$here/wasm_outputs.mjs" "$build_web" "$source_dir" "$here" "$scratch/wasm"

status=0
python3 "$here/compare.py" --table --label "agreement of the builds" \
  linux="$scratch/linux" windows="$scratch/windows" wasm="$scratch/wasm" || status=1
# Where the last bits come from: the C libraries' functions side by side.
echo
"$here/libm_probe.sh" "$windows_build" "$scratch/probe" || status=1
exit "$status"
