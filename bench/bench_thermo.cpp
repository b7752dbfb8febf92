// The equation of state: (T, p) states, flashes and composition set-up,
// each against std::exp timed in the same run (bench_thermo_main.cpp).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string_view>
#include <vector>

#include "thermo/density_solver.h"
#include "thermo/flash.h"
#include "thermo/ideal.h"
#include "thermo/residual.h"
#include "thermo/state.h"

namespace {

using namespace gascomp::thermo;

// The same composition text as in bench_compression.cpp; its 21 fractions add up to 1.
constexpr std::string_view kVerificationGas =
    "methane=0.77824,nitrogen=0.02,carbon dioxide=0.06,ethane=0.08,propane=0.03,"
    "isobutane=0.0015,n-butane=0.003,isopentane=0.0005,n-pentane=0.00165,n-hexane=0.00215,"
    "n-heptane=0.00088,n-octane=0.00024,n-nonane=0.00015,n-decane=0.00009,hydrogen=0.004,"
    "oxygen=0.005,carbon monoxide=0.002,water=0.0001,hydrogen sulfide=0.0025,helium=0.007,"
    "argon=0.001";
constexpr std::string_view kPipelineGas =
    "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,CO2=0.02";

// Conditions per pass. The item counts are taken from the size of the resulting vector, so this
// number can change without distorting the time per item.
constexpr std::size_t kCalls = 256;

Mixture mixture_of(std::string_view text) {
  return make_mixture(parse_composition_text(text).composition);
}

struct Condition {
  double temperature_K;
  double pressure_Pa;
};

// Compressor conditions: 250-450 K, 0.1-30 MPa, a new pair every call.
std::vector<Condition> conditions() {
  // The fixed seed makes every benchmark here work on the same conditions, so a flash divided by a
  // state compares the two at the same points.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> temperature(250, 450);
  // Uniform in the logarithm, which gives low pressures their share: half the draws lie below
  // about 1.7 MPa, where a plain uniform draw would put half above 15 MPa.
  std::uniform_real_distribution<double> log_pressure(std::log(1e5), std::log(30e6));
  std::vector<Condition> out(kCalls);
  for (Condition& c : out)
    c = {temperature(random), std::exp(log_pressure(random))};
  return out;
}

// Times complete states from temperature and pressure, with the mixture and the conditions
// prepared outside the loop.
void run_states(benchmark::State& state, std::string_view gas) {
  const Mixture mixture = mixture_of(gas);
  const std::vector<Condition> at = conditions();
  long evaluations = 0;
  for (auto _ : state) {
    for (const Condition& c : at) {
      StateResult result = state_at_temperature_pressure(mixture, c.temperature_K, c.pressure_Pa);
      evaluations += result.evaluations;
      benchmark::DoNotOptimize(result.state.speed_of_sound_m_per_s);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(at.size()));
  // Mean number of evaluations the solver spent on a state. Set beside the timings of the separate
  // parts below, it shows how much of a state goes into iteration.
  state.counters["evaluations_per_state"] = benchmark::Counter(
      static_cast<double>(evaluations) / static_cast<double>(state.iterations() * at.size()));
}

void BM_StateVerificationGas(benchmark::State& state) {
  run_states(state, kVerificationGas);
}
BENCHMARK(BM_StateVerificationGas);
void BM_StatePipelineGas(benchmark::State& state) {
  run_states(state, kPipelineGas);
}
BENCHMARK(BM_StatePipelineGas);

// The parts of a 5-component state, each at the same conditions: where the
// time of a (T, p) state goes.
void BM_PartTauSumsPipelineGas(benchmark::State& state) {
  const Mixture mixture = mixture_of(kPipelineGas);
  const std::vector<Condition> at = conditions();
  // One object is refilled for each condition, so its construction stays out of the measured time.
  TauSums sums;
  for (auto _ : state) {
    for (const Condition& c : at) {
      // The second argument is the inverse reduced temperature: a reducing temperature of 200 K at
      // 400 K gives 0.5.
      prepare_tau(mixture.model, mixture.model.reducing_temperature_K / c.temperature_K, sums);
      benchmark::DoNotOptimize(sums.a[0]);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(at.size()));
}
BENCHMARK(BM_PartTauSumsPipelineGas);

void BM_PartIdealPipelineGas(benchmark::State& state) {
  const Mixture mixture = mixture_of(kPipelineGas);
  const std::vector<Condition> at = conditions();
  for (auto _ : state) {
    for (const Condition& c : at) {
      // Only one member is handed to DoNotOptimize, which keeps that result alive; the call takes
      // temperature alone, so the pressures drawn play no part.
      benchmark::DoNotOptimize(ideal_part(mixture.model, c.temperature_K).a);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(at.size()));
}
BENCHMARK(BM_PartIdealPipelineGas);

// One evaluation at the root of each condition: the density derivatives
// (an iteration step) or all of them (the final point).
template <bool kAll>
void run_evaluations(benchmark::State& state) {
  // The states are solved before timing starts, and each point keeps its temperature sums and its
  // reduced density. The loop then measures a single evaluation, without the density search or
  // prepare_tau.
  const Mixture mixture = mixture_of(kPipelineGas);
  std::vector<std::pair<TauSums, double>> points;
  for (const Condition& c : conditions()) {
    const StateResult s = state_at_temperature_pressure(mixture, c.temperature_K, c.pressure_Pa);
    TauSums sums;
    prepare_tau(mixture.model, mixture.model.reducing_temperature_K / c.temperature_K, sums);
    // Division by 1000 turns mol/m3 into the mol/dm3 of the reducing density: 5000 mol/m3 is 5
    // mol/dm3, which over a reducing density of 10 gives 0.5.
    points.emplace_back(sums,
                        s.state.density_mol_per_m3 / 1000 / mixture.model.reducing_density_mol_dm3);
  }
  for (auto _ : state) {
    for (const auto& [sums, delta] : points) {
      // kAll is a template parameter, so the choice is fixed at compile time and adds no run-time
      // decision to the measured loop.
      const ResidualDerivatives r = kAll ? evaluate(mixture.model, sums, delta)
                                         : evaluate_density_derivatives(mixture.model, sums, delta);
      benchmark::DoNotOptimize(r.dd);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}

void BM_PartDensityStepPipelineGas(benchmark::State& state) {
  run_evaluations<false>(state);
}
BENCHMARK(BM_PartDensityStepPipelineGas);
void BM_PartFinalPointPipelineGas(benchmark::State& state) {
  run_evaluations<true>(state);
}
BENCHMARK(BM_PartFinalPointPipelineGas);

// Targets taken from states at the same conditions, so every flash has an answer.
template <bool kEnthalpy>
void run_flashes(benchmark::State& state, std::string_view gas) {
  // The loop below solves the way back: from a pressure and the enthalpy or entropy of a known
  // state to its temperature.
  const Mixture mixture = mixture_of(gas);
  std::vector<std::pair<double, double>> targets;
  for (const Condition& c : conditions()) {
    const State s = state_at_temperature_pressure(mixture, c.temperature_K, c.pressure_Pa).state;
    // The pair holds the pressure first, then the molar enthalpy or entropy that kEnthalpy
    // selects; the same flag has to pick the matching flash below.
    targets.emplace_back(c.pressure_Pa, kEnthalpy ? s.enthalpy_J_per_mol : s.entropy_J_per_mol_K);
  }
  long states = 0;
  for (auto _ : state) {
    for (const auto& [p, target] : targets) {
      const FlashResult flash = kEnthalpy ? flash_pressure_enthalpy(mixture, p, target)
                                          : flash_pressure_entropy(mixture, p, target);
      states += flash.states;
      benchmark::DoNotOptimize(flash.result.state.temperature_K);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(targets.size()));
  // States computed per flash on average. The ratio table reports the time of a flash in states,
  // so the two figures can be compared to see what the flash costs beyond its states.
  state.counters["states_per_flash"] = benchmark::Counter(
      static_cast<double>(states) / static_cast<double>(state.iterations() * targets.size()));
}

void BM_FlashPhPipelineGas(benchmark::State& state) {
  run_flashes<true>(state, kPipelineGas);
}
BENCHMARK(BM_FlashPhPipelineGas);
void BM_FlashPsPipelineGas(benchmark::State& state) {
  run_flashes<false>(state, kPipelineGas);
}
BENCHMARK(BM_FlashPsPipelineGas);
void BM_FlashPhVerificationGas(benchmark::State& state) {
  run_flashes<true>(state, kVerificationGas);
}
BENCHMARK(BM_FlashPhVerificationGas);
void BM_FlashPsVerificationGas(benchmark::State& state) {
  run_flashes<false>(state, kVerificationGas);
}
BENCHMARK(BM_FlashPsVerificationGas);

// Parsing is done once, outside the loop, so the figure covers make_mixture and the destruction of
// its result but not the reading of the text.
void run_setup(benchmark::State& state, std::string_view gas) {
  const Composition composition = parse_composition_text(gas).composition;
  for (auto _ : state) {
    Mixture mixture = make_mixture(composition);
    benchmark::DoNotOptimize(mixture.single_root_above_K);
  }
  // One item is one mixture set up, so the ratio to BM_Exp gives the set-up cost in exp calls.
  state.SetItemsProcessed(state.iterations());
}

void BM_SetupVerificationGas(benchmark::State& state) {
  run_setup(state, kVerificationGas);
}
BENCHMARK(BM_SetupVerificationGas);
void BM_SetupPipelineGas(benchmark::State& state) {
  run_setup(state, kPipelineGas);
}
BENCHMARK(BM_SetupPipelineGas);

}  // namespace
