#include "commands/run_paths.h"

#include <cmath>
#include <optional>

#include "compression/discharge.h"
#include "compression/gas_states.h"
#include "compression/ideal_gas.h"
#include "compression/reference_path.h"
#include "thermo/mixture.h"

namespace gascomp::commands {
namespace {

using compression::Point;
using compression::StageResult;

PathPoint path_point(const Point& p, double entropy_offset = 0) {
  return {p.pressure_Pa, p.temperature_K, entropy_offset + p.entropy_J_per_kg_K};
}

PathPoint path_point(const thermo::State& s, double pressure_Pa) {
  return {pressure_Pa, s.temperature_K, s.entropy_J_per_kg_K};
}

// The j-th of `segments` pressures in equal ratios from p1 to p2.
double path_pressure(double p1, double p2, int j, int segments) {
  if (j == segments) return p2;
  return p1 * std::pow(p2 / p1, static_cast<double>(j) / segments);
}

// The j-th of `segments` equal steps from a to b.
double step_between(double a, double b, int j, int segments) {
  return a + (b - a) * static_cast<double>(j) / segments;
}

// The textbook ideal gas per unit mass, as the stage computes it: R = R_m / M,
// cp = Z R k / (k - 1).
struct IdealConstants {
  double R = 0;
  double cp = 0;
  double z = 1;
};

IdealConstants ideal_constants(const casefile::IdealGas& g) {
  const double R = compression::kMolarGasConstant / g.molar_mass_kg_per_mol;
  return {R, g.z * R * g.k / (g.k - 1), g.z};
}

// s(T, p) - s(T0, p0).
double ideal_entropy_change(const IdealConstants& c, double T0, double p0, double T, double p) {
  return c.cp * std::log(T / T0) - c.z * c.R * std::log(p / p0);
}

// T = T1 (p/p1)^((n-1)/n), (n-1)/n = (k-1)/(k eta_p); the stage's
// entropies are relative to its suction, `offset` is that suction's.
StagePath ideal_stage_path(const casefile::IdealGas& g, const StageResult& stage, double offset) {
  const IdealConstants c = ideal_constants(g);
  const double p1 = stage.suction.pressure_Pa, T1 = stage.suction.temperature_K;
  const double p2 = stage.discharge.pressure_Pa;
  const double e = (g.k - 1) / g.k / stage.polytropic_efficiency;
  StagePath path;
  path.polytropic_efficiency = stage.polytropic_efficiency;
  for (int j = 0; j <= kStagePathSegments; ++j) {
    const double p = path_pressure(p1, p2, j, kStagePathSegments);
    const double T = T1 * std::pow(p / p1, e);
    path.points.push_back({p, T, offset + ideal_entropy_change(c, T1, p1, T, p)});
  }
  return path;
}

StagePath end_states_only(const StageResult& stage, std::string error) {
  StagePath path;
  path.points = {path_point(stage.suction), path_point(stage.discharge)};
  path.polytropic_efficiency = stage.polytropic_efficiency;
  path.error = std::move(error);
  return path;
}

// The polytropic efficiency of the exact path through the stage's end
// states: the stage's own when the reference method gave it, else found.
std::optional<double> path_efficiency(const thermo::Mixture& m, const thermo::State& suction,
                                      const StageResult& stage, bool stage_is_reference,
                                      std::string& error) {
  if (stage_is_reference) return stage.polytropic_efficiency;
  const double p2 = stage.discharge.pressure_Pa;
  const compression::GasState discharge =
      compression::state_at(m, stage.discharge.temperature_K, p2, "the discharge state");
  if (!discharge.ok()) {
    error = discharge.message;
    return std::nullopt;
  }
  const compression::GasState isentropic =
      compression::state_at(m, stage.isentropic_discharge.temperature_K, p2,
                            "the isentropic discharge state", discharge.state.density_mol_per_m3);
  if (!isentropic.ok()) {
    error = isentropic.message;
    return std::nullopt;
  }
  const compression::EfficiencyResult e = compression::polytropic_efficiency_of_discharge(
      m, compression::Method::reference, suction, isentropic.state, discharge.state);
  if (!e.ok()) {
    error = e.message;
    return std::nullopt;
  }
  return e.efficiency;
}

// The reference path from state to state, each segment integrated from
// where the one before ended.
StagePath real_stage_path(const thermo::Mixture& m, const StageResult& stage,
                          bool stage_is_reference) {
  const double p1 = stage.suction.pressure_Pa, p2 = stage.discharge.pressure_Pa;
  const compression::GasState suction =
      compression::state_at(m, stage.suction.temperature_K, p1, "the suction state");
  if (!suction.ok()) return end_states_only(stage, suction.message);
  std::string error;
  const std::optional<double> eta =
      path_efficiency(m, suction.state, stage, stage_is_reference, error);
  if (!eta) return end_states_only(stage, error);
  StagePath path;
  path.polytropic_efficiency = *eta;
  path.points.push_back(path_point(suction.state, p1));
  thermo::State at = suction.state;
  for (int j = 1; j <= kStagePathSegments; ++j) {
    const double p = path_pressure(p1, p2, j, kStagePathSegments);
    const compression::PathResult step = compression::reference_path(m, at, p, *eta);
    if (!step.ok()) return end_states_only(stage, step.message);
    at = step.discharge;
    path.points.push_back(path_point(at, p));
  }
  return path;
}

// The cooler's ends as the train gave them, the states between from the
// gas model; `offset` is the ideal-gas entropy of the stage suction the
// cooler's entropies are relative to. A state between that the equation
// of state refuses is left out.
CoolerPath cooler_path(const thermo::Mixture* m, const casefile::IdealGas& g,
                       const compression::CoolerResult& cooler, double offset) {
  CoolerPath path;
  const Point& in = cooler.inlet;
  const Point& out = cooler.outlet;
  path.points.push_back(path_point(in, offset));
  for (int j = 1; j < kCoolerPathSegments; ++j) {
    const double T = step_between(in.temperature_K, out.temperature_K, j, kCoolerPathSegments);
    const double p = step_between(in.pressure_Pa, out.pressure_Pa, j, kCoolerPathSegments);
    if (m == nullptr) {
      const double s =
          in.entropy_J_per_kg_K +
          ideal_entropy_change(ideal_constants(g), in.temperature_K, in.pressure_Pa, T, p);
      path.points.push_back({p, T, offset + s});
      continue;
    }
    const compression::GasState state = compression::state_at(*m, T, p, "a state in the cooler");
    if (state.ok()) path.points.push_back(path_point(state.state, p));
  }
  path.points.push_back(path_point(out, offset));
  return path;
}

}  // namespace

RunPaths run_paths(const casefile::CaseInput& input, const RunCalculation& run) {
  RunPaths paths;
  const compression::TrainResult& train = run.train;
  std::optional<thermo::Mixture> mixture;
  if (input.gas.model == casefile::GasModel::composition) {
    mixture = thermo::make_mixture(input.gas.composition);
  }
  const bool reference = input.method == casefile::Method::reference &&
                         input.efficiency.kind == casefile::EfficiencyKind::polytropic;
  // The ideal gas's entropies are relative to each stage's suction: the
  // offset is that suction's entropy relative to the first.
  double offset = 0;
  for (std::size_t i = 0; i < train.stages.size(); ++i) {
    const StageResult& stage = train.stages[i];
    if (mixture) {
      paths.stages.push_back(real_stage_path(*mixture, stage, reference));
    } else {
      paths.stages.push_back(ideal_stage_path(input.gas.ideal_gas, stage, offset));
    }
    if (i < train.coolers.size()) {
      const compression::CoolerResult& cooler = train.coolers[i];
      paths.coolers.push_back(
          cooler_path(mixture ? &*mixture : nullptr, input.gas.ideal_gas, cooler, offset));
      if (!mixture) offset += cooler.outlet.entropy_J_per_kg_K;
    } else if (!mixture) {
      offset += stage.discharge.entropy_J_per_kg_K;
    }
  }
  return paths;
}

}  // namespace gascomp::commands
