#!/bin/sh
# Runs the C interface test on the adiabatic example and the report the
# program writes for it. Usage: run_c_test.sh C_TEST GASCOMP SOURCE_DIR
set -eu
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$3/examples/adiabatic/DCOMP.DAT" "$scratch/"
(cd "$scratch" && "$2" > /dev/null)
"$1" "$scratch/DCOMP.DAT" "$scratch/RCOMP.RES"
