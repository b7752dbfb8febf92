// One std::exp call, the unit the equation-of-state and compression
// benchmarks are measured in: arguments spread over [-5, 5], as the
// model's exponentials are.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

void BM_Exp(benchmark::State& state) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> argument(-5, 5);
  std::vector<double> arguments(1024);
  for (double& x : arguments)
    x = argument(random);
  for (auto _ : state) {
    for (double x : arguments)
      benchmark::DoNotOptimize(std::exp(x));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(arguments.size()));
}
BENCHMARK(BM_Exp);

}  // namespace
