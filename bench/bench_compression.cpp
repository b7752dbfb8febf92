// Compressor stages and trains, each against std::exp timed in the same run
// (bench_compression_main.cpp).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string_view>
#include <vector>

#include "compression/stage.h"
#include "compression/train.h"

namespace {

using namespace gascomp;
using namespace gascomp::compression;

// The 21 fractions add up to 1, so a change to one has to be made up in another. The row labels in
// bench_compression_main.cpp quote the component count.
constexpr std::string_view kVerificationGas =
    "methane=0.77824,nitrogen=0.02,carbon dioxide=0.06,ethane=0.08,propane=0.03,"
    "isobutane=0.0015,n-butane=0.003,isopentane=0.0005,n-pentane=0.00165,n-hexane=0.00215,"
    "n-heptane=0.00088,n-octane=0.00024,n-nonane=0.00015,n-decane=0.00009,hydrogen=0.004,"
    "oxygen=0.005,carbon monoxide=0.002,water=0.0001,hydrogen sulfide=0.0025,helium=0.007,"
    "argon=0.001";
constexpr std::string_view kPipelineGas =
    "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,CO2=0.02";

constexpr std::size_t kCases = 64;

thermo::Mixture mixture_of(std::string_view text) {
  return thermo::make_mixture(thermo::parse_composition_text(text).composition);
}

// Pipeline-compressor stages: suction 10-60 bar and 280-320 K, ratio
// 1.3-2.5, eta_p 0.72-0.86; a new case every call.
std::vector<StageInput> stage_cases(const thermo::Mixture& gas, Method method) {
  // The fixed seed gives every call the same sequence, so the benchmarks of different methods on
  // one gas time identical stages and their ratio reflects the method alone.
  std::mt19937 random(11);
  // Drawn uniformly in the logarithm, so equal pressure ratios are equally likely: half the cases
  // fall below about 24.5 bar, the geometric mean of 10 and 60, not below 35.
  std::uniform_real_distribution<double> log_p(std::log(10e5), std::log(60e5));
  std::uniform_real_distribution<double> temperature(280, 320);
  std::uniform_real_distribution<double> ratio(1.3, 2.5);
  std::uniform_real_distribution<double> eta(0.72, 0.86);
  std::vector<StageInput> out(kCases);
  for (StageInput& in : out) {
    in.gas = real_gas(gas);
    in.suction_pressure_Pa = std::exp(log_p(random));
    in.suction_temperature_K = temperature(random);
    // The ratio is applied to the suction pressure just drawn, which keeps discharge above
    // suction: 40 bar at a ratio of 1.5 gives 60 bar, and the highest possible is 150 bar.
    in.discharge_pressure_Pa = in.suction_pressure_Pa * ratio(random);
    in.mass_flow_kg_per_s = 20;
    in.efficiency = {EfficiencyKind::polytropic, eta(random)};
    in.method = method;
  }
  return out;
}

// Mixture and cases are built before the timed loop, so only run_stage and its bookkeeping are
// measured. One iteration goes through all 64 cases.
void run_stages(benchmark::State& state, std::string_view text, Method method) {
  const thermo::Mixture gas = mixture_of(text);
  const std::vector<StageInput> cases = stage_cases(gas, method);
  long states = 0;
  for (auto _ : state) {
    for (const StageInput& in : cases) {
      const StageResult r = run_stage(in);
      if (!r.ok()) state.SkipWithError(r.message.c_str());
      states += r.states;
      benchmark::DoNotOptimize(r.shaft_power_W);
    }
  }
  // Items are single stages, not passes over the cases: 10 iterations count as 640. The collecting
  // reporter derives its time per stage from this rate.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(cases.size()));
  // Mean number of states a stage needed: 12800 states over 10 iterations of 64 cases would show
  // as 20. It helps tell a slower state from a method that needs more of them.
  state.counters["states_per_stage"] = benchmark::Counter(
      static_cast<double>(states) / static_cast<double>(state.iterations() * cases.size()));
}

void BM_StageSchultzVerificationGas(benchmark::State& state) {
  run_stages(state, kVerificationGas, Method::schultz);
}
// The registered function name is the key the ratio table looks up. After a rename here alone,
// print_ratio_targets would skip the row without a message.
BENCHMARK(BM_StageSchultzVerificationGas);

void BM_StageSchultzPipelineGas(benchmark::State& state) {
  run_stages(state, kPipelineGas, Method::schultz);
}
BENCHMARK(BM_StageSchultzPipelineGas);

void BM_StageReferencePipelineGas(benchmark::State& state) {
  run_stages(state, kPipelineGas, Method::reference);
}
BENCHMARK(BM_StageReferencePipelineGas);

void BM_StageHuntingtonPipelineGas(benchmark::State& state) {
  run_stages(state, kPipelineGas, Method::huntington);
}
BENCHMARK(BM_StageHuntingtonPipelineGas);

// The reference path's inverse: eta_p from a measured discharge temperature.
void BM_MeasuredReferencePipelineGas(benchmark::State& state) {
  const thermo::Mixture gas = mixture_of(kPipelineGas);
  const std::vector<StageInput> cases = stage_cases(gas, Method::reference);
  std::vector<double> measured;
  // The temperatures come from the same reference method at a known efficiency, outside the
  // timing, so each inverse problem has a solution.
  for (const StageInput& in : cases)
    measured.push_back(run_stage(in).discharge.temperature_K);
  for (auto _ : state) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const StageResult r = evaluate_measured_stage(cases[i], measured[i]);
      if (!r.ok()) state.SkipWithError(r.message.c_str());
      benchmark::DoNotOptimize(r.polytropic_efficiency);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(cases.size()));
}
BENCHMARK(BM_MeasuredReferencePipelineGas);

// Two Schultz stages, 20 to 150 bar, an intercooler to 305 K with a 0.5 bar
// drop: the common ratio, both stages and the cooler.
void BM_TrainTwoStagePipelineGas(benchmark::State& state) {
  const thermo::Mixture gas = mixture_of(kPipelineGas);
  TrainInput in;
  in.gas = real_gas(gas);
  in.suction_pressure_Pa = 20e5;
  in.suction_temperature_K = 300;
  // With one ratio r for both stages and the 0.5 bar drop between them, (20r - 0.5)r = 150 gives r
  // of about 2.75.
  in.discharge_pressure_Pa = 150e5;
  in.mass_flow_kg_per_s = 20;
  in.stages = {{{EfficiencyKind::polytropic, 0.8}, Method::schultz, {}, {}},
               {{EfficiencyKind::polytropic, 0.78}, Method::schultz, {}, {}}};
  in.intercoolers = {{305, 0.5e5}};
  for (auto _ : state) {
    const TrainResult r = run_train(in);
    if (!r.ok()) state.SkipWithError(r.message.c_str());
    benchmark::DoNotOptimize(r.shaft_power_W);
  }
  // One item is a whole train, so its ratio to a stage benchmark reads directly as a number of
  // stages.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrainTwoStagePipelineGas);

}  // namespace
