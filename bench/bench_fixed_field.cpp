/*
 * Times format_fixed_field against snprintf on the same 1024 floats for three width and decimal
 * pairs. Both helpers build the list from one fixed seed before the timed loop, so a pair formats
 * identical numbers and the setup isn't measured. The registered names are looked up by string in
 * bench_main.cpp, so renaming one drops its comparison.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "textio/fixed_field.h"

namespace {

// Report-like magnitudes: pressures, flows, heads and horsepowers.
std::vector<float> report_values() {
  std::mt19937 random(42);
  // The exponent is uniform, not the value, so each decade from 0.01 to 1000000 is equally likely;
  // an exponent of 3 gives 1000.
  std::uniform_real_distribution<float> exponent(-2.0f, 6.0f);
  std::vector<float> values(1024);
  for (float& v : values)
    v = std::pow(10.0f, exponent(random));
  return values;
}

void fixed_field_bench(benchmark::State& state, int width, int decimals) {
  const std::vector<float> values = report_values();
  // Must hold the widest field asked for: 12 here, as the span below takes its length from width.
  char field[16];
  for (auto _ : state) {
    for (const float v : values) {
      gascomp::format_fixed_field(v, decimals, {field, static_cast<std::size_t>(width)});
      benchmark::DoNotOptimize(field);
    }
  }
  // Items are single fields, 1024 per iteration.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}

void snprintf_bench(benchmark::State& state, const char* format) {
  const std::vector<float> values = report_values();
  char field[64];
  for (auto _ : state) {
    for (const float v : values) {
      std::snprintf(field, sizeof field, format, static_cast<double>(v));
      benchmark::DoNotOptimize(field);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}

void BM_FixedField12x3(benchmark::State& state) {
  fixed_field_bench(state, 12, 3);
}
void BM_Snprintf12x3(benchmark::State& state) {
  snprintf_bench(state, "%12.3f");
}
void BM_FixedField12x4(benchmark::State& state) {
  fixed_field_bench(state, 12, 4);
}
void BM_Snprintf12x4(benchmark::State& state) {
  snprintf_bench(state, "%12.4f");
}
void BM_FixedField8x4(benchmark::State& state) {
  fixed_field_bench(state, 8, 4);
}
void BM_Snprintf8x4(benchmark::State& state) {
  snprintf_bench(state, "%8.4f");
}
BENCHMARK(BM_FixedField12x3);
BENCHMARK(BM_Snprintf12x3);
BENCHMARK(BM_FixedField12x4);
BENCHMARK(BM_Snprintf12x4);
BENCHMARK(BM_FixedField8x4);
BENCHMARK(BM_Snprintf8x4);

}  // namespace
