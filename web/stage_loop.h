#pragma once

namespace gascomp::web {

// The speed test's real-gas work: one fixed compressor stage (the Schultz
// method, the 21-component verification gas of bench/bench_compression.cpp,
// 30 bar and 300 K to twice the pressure at a polytropic efficiency of
// 0.8), computed `count` times on a mixture set up once. Returns the sum
// of the shaft powers in W (so that none of the work can be left out), or
// a negative number if the stage is refused. The speed test runs it
// compiled to WebAssembly and natively.
double run_stage_loop(long count);

}  // namespace gascomp::web
