#!/bin/sh
# Builds libm_probe.cpp with each toolchain (the native compiler, the
# Windows build's mingw-w64 compiler, emscripten), runs it natively, under
# Wine and under node, and compares the results function by function
# (libm_probe.py): which of the C libraries' functions (glibc, mingw-w64's
# CRT, emscripten's musl) give other last bits.
# Usage: tests/agreement/libm_probe.sh WINDOWS_BUILD OUT_DIR
set -eu
windows_build=$(cd "$1" && pwd)
out=$2
here=$(cd "$(dirname "$0")" && pwd)
source=$here/libm_probe.cpp
flags="-std=c++20 -O2 -ffp-contract=off -fno-fast-math"
mingw=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' \
  "$windows_build"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -n 1)
mkdir -p "$out"
# shellcheck disable=SC2086
${CXX:-g++} $flags "$source" -o "$out/probe"
# shellcheck disable=SC2086
"$mingw" $flags -static "$source" -o "$out/probe.exe"
# shellcheck disable=SC2086
NODE_PATH=${NODE_PATH:-/usr/share/nodejs:/usr/lib/nodejs} em++ $flags -sENVIRONMENT=node \
  -sSINGLE_FILE=1 "$source" -o "$out/probe.js"
"$out/probe" > "$out/linux.txt"
(cd "$out" && "$windows_build/wine-run.sh" ./probe.exe > windows.txt)
node "$out/probe.js" > "$out/wasm.txt"
python3 "$here/libm_probe.py" linux="$out/linux.txt" windows="$out/windows.txt" wasm="$out/wasm.txt"
