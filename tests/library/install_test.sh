#!/bin/sh
# Installs the build into a scratch prefix, then builds a CMake project
# (find_package(gascomp)) and a C program (pkg-config) of another project
# against it; both must give the program's own report bytes and the
# published verification state of the gas properties.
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

PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig"
export PKG_CONFIG_PATH
version=$(pkg-config --modversion gascomp)
# shellcheck disable=SC2046
"$cc" -std=c99 -Wall -Werror $(pkg-config --cflags gascomp) \
  -DGASCOMP_EXPECTED_VERSION="\"$version\"" "$source_dir/tests/library/c_interface_test.c" \
  $(pkg-config --libs gascomp) -lm -o "$scratch/c_program"
"$scratch/c_program" "$scratch/adiabatic/DCOMP.DAT" "$scratch/adiabatic/RCOMP.RES"
echo "pkg-config: the C program gives the program's report and the gas state"
