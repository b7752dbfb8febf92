#!/bin/sh
# Installs the build into a scratch prefix, then builds a CMake project
# (find_package(gascomp)) and a C program (pkg-config) of another project
# against it; both must give the program's own report bytes, the
# published verification state of the gas properties and the program's
# discharge temperature of a real-gas stage.
# Usage: tests/library/install_test.sh BUILD_DIR SOURCE_DIR C_COMPILER
set -eu
build=$(cd "$1" && pwd)
source_dir=$2
cc=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" > /dev/null
for file in include/gascomp/gascomp.hpp include/gascomp/gascomp.h lib/libgascomp.a \
            lib/cmake/gascomp/gascompConfig.cmake lib/pkgconfig/gascomp.pc; do
  [ -f "$scratch/prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

for example in adiabatic polytropic; do
  mkdir -p "$scratch/$example"
  cp "$source_dir/examples/$example/DCOMP.DAT" "$scratch/$example/"
  (cd "$scratch/$example" && "$build/app/gascomp" > /dev/null)
done

# The stage both programs compute, as a case file for the program.
cat > "$scratch/stage.toml" << 'EOF'
[gas]
composition = { methane = 0.9, ethane = 0.05, propane = 0.02, nitrogen = 0.01, "carbon dioxide" = 0.02 }
[inlet]
pressure = "5 MPa"
temperature = "300 K"
flow = "2 kg/s"
[discharge]
pressure = "10 MPa"
[compressor]
efficiency = { polytropic = 0.8 }
method = "schultz"
EOF
"$build/app/gascomp" run "$scratch/stage.toml" --format json > "$scratch/stage.json"
expected_T2=$(sed -n '1s/.*"discharge_temperature_K":\([^,]*\),.*/\1/p' "$scratch/stage.json")
[ -n "$expected_T2" ] || { echo "no discharge temperature from gascomp run"; exit 1; }
# The same double, however many digits each prints.
same_number() {  # what got
  awk -v want="$expected_T2" -v got="$2" 'BEGIN { exit !(want + 0 == got + 0) }' ||
    { echo "$1: discharge temperature $2 K, gascomp run gives $expected_T2 K"; exit 1; }
}

cmake -S "$source_dir/tests/library/outside" -B "$scratch/outside" \
  -DCMAKE_PREFIX_PATH="$scratch/prefix" > /dev/null
cmake --build "$scratch/outside" > /dev/null
for example in adiabatic polytropic; do
  "$scratch/outside/outside" "$scratch/$example/DCOMP.DAT" > "$scratch/$example/outside.res"
  cmp "$scratch/$example/outside.res" "$scratch/$example/RCOMP.RES"
done
echo "CMake package: the outside project gives the program's reports"
"$scratch/outside/outside" --gas
echo "CMake package: the outside project gives the published gas state"
same_number "CMake package" "$("$scratch/outside/outside" --stage)"
echo "CMake package: the outside project's stage ends at gascomp run's $expected_T2 K"

PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig"
export PKG_CONFIG_PATH
version=$(pkg-config --modversion gascomp)
# shellcheck disable=SC2046
"$cc" -std=c99 -Wall -Werror $(pkg-config --cflags gascomp) \
  -DGASCOMP_EXPECTED_VERSION="\"$version\"" "$source_dir/tests/library/c_interface_test.c" \
  $(pkg-config --libs gascomp) -lm -o "$scratch/c_program"
"$scratch/c_program" "$scratch/adiabatic/DCOMP.DAT" "$scratch/adiabatic/RCOMP.RES"
echo "pkg-config: the C program gives the program's report, the gas state and the stage checks"
same_number "pkg-config" "$("$scratch/c_program" --stage)"
echo "pkg-config: the C program's stage ends at gascomp run's $expected_T2 K"
