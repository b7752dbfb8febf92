/*
 * Times real_power against std::pow on the same 1024 pairs, drawn from a fixed seed before the
 * timed loop starts.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "calc/real_power.h"

namespace {

// Compression ratios and exponents as the models pass them.
std::vector<std::pair<float, float>> power_arguments() {
  std::mt19937 random(3);
  // Bases stay above zero, so every power is a real number even with the fractional and negative
  // exponents drawn below.
  std::uniform_real_distribution<float> base(0.05f, 50.0f);
  std::uniform_real_distribution<float> exponent(-1.0f, 1.0f);
  std::vector<std::pair<float, float>> arguments(1024);
  for (auto& [x, y] : arguments) {
    x = base(random);
    y = exponent(random);
  }
  return arguments;
}

void BM_RealPower(benchmark::State& state) {
  const auto arguments = power_arguments();
  for (auto _ : state) {
    for (const auto& [x, y] : arguments)
      benchmark::DoNotOptimize(gascomp::real_power(x, y));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(arguments.size()));
}
BENCHMARK(BM_RealPower);

// With two float arguments std::pow picks its single-precision overload, which keeps
// double-precision work out of the comparison.
void BM_Powf(benchmark::State& state) {
  const auto arguments = power_arguments();
  for (auto _ : state) {
    for (const auto& [x, y] : arguments)
      benchmark::DoNotOptimize(std::pow(x, y));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(arguments.size()));
}
BENCHMARK(BM_Powf);

}  // namespace
