#!/bin/sh
# `make web-test`: the WebAssembly builds in BUILD_WEB against the native
# build in NATIVE_BUILD. The classic program under node and the page's
# engine must give the native program's bytes case for case, the page must
# show them in Chromium, offline, and run real-gas cases as the command line
# does; then the engine's speed against native.
# Usage: tests/web/web_test.sh BUILD_WEB NATIVE_BUILD SOURCE_DIR
set -eu
build_web=$(cd "$1" && pwd)
native_build=$(cd "$2" && pwd)
source_dir=$(cd "$3" && pwd)
native=$native_build/app/gascomp
tests=$source_dir/tests/web
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$source_dir/tests/windows/generate_cases.sh" "$scratch/cases" > /dev/null

failed=""
passed=0
# Runs one part, counting it as passed or by name as failed.
part() {
  name=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed="$failed $name"; fi
}
part gascomp-node.js "$tests/node_differential.sh" "$build_web/gascomp-node.js" "$native" "$source_dir"
part engine node "$tests/engine_test.mjs" "$build_web" "$native" "$source_dir" "$scratch/cases"
part real-gas-engine node "$tests/real_gas_engine_test.mjs" "$build_web" "$native" "$source_dir"
part browser node "$tests/browser_test.mjs" "$build_web" "$native" "$source_dir" \
  "$source_dir/docs/web-screenshot.png"
part real-gas-browser node "$tests/real_gas_browser_test.mjs" "$build_web" "$native" "$source_dir" \
  "$source_dir/docs/web-screenshot-real-gas.png"

# The same loop natively, with the native build's library and the project's
# floating-point settings.
${CXX:-g++} -std=c++20 -O3 -DNDEBUG -ffp-contract=off -fno-fast-math \
  -I"$source_dir/include" -I"$source_dir/web" "$tests/native_loop.cpp" \
  "$source_dir/web/case_loop.cpp" "$native_build/lib/libgascomp.a" -o "$build_web/native-loop"
# The real-gas stage loop likewise, with the native build's equation of
# state and compressor libraries.
${CXX:-g++} -std=c++20 -O3 -DNDEBUG -ffp-contract=off -fno-fast-math \
  -I"$source_dir" -I"$source_dir/web" "$tests/native_stage_loop.cpp" \
  "$source_dir/web/stage_loop.cpp" "$native_build/compression/libgascomp_compression.a" \
  "$native_build/thermo/libgascomp_thermo.a" "$native_build/units/libunits.a" \
  -o "$build_web/native-stage-loop"
part speed node "$tests/speed.mjs" "$build_web" "$build_web/native-loop" \
  "$build_web/native-stage-loop" "$native" "$source_dir"

[ -z "$failed" ] || echo "web tests failed:$failed"
set -- $failed
echo "web: $passed passed, $# failed"
[ -z "$failed" ]
