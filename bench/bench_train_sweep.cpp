// A 1 000-point sweep of a two-stage intercooled train (the natural-gas
// booster example, its discharge pressure varied), through the command's
// own engine: every point read from the parsed case file, computed and
// written as CSV rows. Reported as points per second and in two-stage
// trains (the same train computed alone).
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "commands/train_sweep.h"

namespace {

using namespace gascomp;

constexpr std::string_view kBooster =
    "[gas]\n"
    "composition = { methane = 0.9, ethane = 0.05, propane = 0.02, nitrogen = 0.01, "
    "\"carbon dioxide\" = 0.02 }\n"
    "[inlet]\npressure = \"300 psia\"\ntemperature = \"80 degF\"\nflow = \"50000 lb/h\"\n"
    "[discharge]\npressure = \"900 psia\"\n"
    "[compressor]\nefficiency = { polytropic = 0.78 }\nmethod = \"schultz\"\nstages = 2\n"
    "mechanical_losses = \"1.5 %\"\n"
    "[[cooler]]\noutlet_temperature = \"110 degF\"\npressure_drop = \"5 psi\"\n"
    "[limits]\ndischarge_temperature = \"300 degF\"\ndriver_power = \"2500 kW\"\n";

void BM_SweepTwoStageTrain1000Points(benchmark::State& state) {
  auto prepared = commands::prepare_train_sweep(kBooster, "booster.toml",
                                                {"discharge.pressure=600:1599:1"}, false);
  if (std::holds_alternative<std::string>(prepared)) {
    state.SkipWithError(std::get<std::string>(prepared).c_str());
    return;
  }
  const commands::TrainSweep& sweep = std::get<commands::TrainSweep>(prepared);
  std::string out;
  std::size_t bytes = 0;
  const auto drain = [&bytes](std::string& text) {
    bytes += text.size();
    text.clear();
    return true;
  };
  for (auto _ : state) {
    out.clear();
    const commands::SweepCounts counts = commands::sweep_train(
        sweep, commands::RunFormat::csv, out, drain, nullptr, commands::RunUnits::si, nullptr);
    benchmark::DoNotOptimize(counts);
    benchmark::DoNotOptimize(out.data());
    if (counts.refused != 0) state.SkipWithError("a point was refused");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(sweep.points));
  state.counters["points_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations() * sweep.points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SweepTwoStageTrain1000Points)->Unit(benchmark::kMillisecond);

}  // namespace
