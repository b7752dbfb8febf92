#pragma once
// A train of stages with coolers between them. The stages share one
// pressure ratio, solved so that the last stage ends at the discharge
// pressure after the coolers' pressure drops, or have given discharge
// pressures. Each cooler brings the gas to its outlet temperature at its
// pressure drop; the next stage starts there.
#include <optional>
#include <string>
#include <vector>

#include "compression/inputs.h"
#include "compression/results.h"

namespace gascomp::compression {

struct Cooler {
  double outlet_temperature_K = 0;
  double pressure_drop_Pa = 0;
};

struct TrainStage {
  Efficiency efficiency;
  Method method = Method::schultz;
  MechanicalLosses losses;
  std::optional<double> discharge_temperature_limit_K;
};

struct TrainInput {
  Gas gas;
  double suction_pressure_Pa = 0;
  double suction_temperature_K = 0;
  double discharge_pressure_Pa = 0;  // where the last stage ends
  double mass_flow_kg_per_s = 0;
  std::vector<TrainStage> stages;
  // One after each stage but the last, or none: each stage then starts
  // where the one before ended.
  std::vector<Cooler> intercoolers;
  // Empty: equal ratios. Otherwise the discharge pressure of each stage
  // but the last.
  std::vector<double> stage_discharge_pressures_Pa;
  std::optional<double> driver_power_W;  // compared with the total shaft power
};

struct CoolerResult {
  Point inlet;
  Point outlet;
  double duty_W = 0;  // heat removed, m (h_in - h_out)
  // The water dew (or frost) point at the outlet's water partial pressure;
  // empty when the gas holds no water, or the point lies outside 190 K to
  // the critical temperature.
  std::optional<double> water_dew_point_K;
  bool water_condenses = false;  // the outlet is at or below that point
};

struct TrainResult {
  Status status = Status::ok;
  std::string message;
  std::vector<StageResult> stages;
  std::vector<CoolerResult> coolers;
  double stage_pressure_ratio = 0;      // the common ratio (equal ratios only)
  double isentropic_head_J_per_kg = 0;  // sums over the stages
  double polytropic_head_J_per_kg = 0;
  double gas_power_W = 0;
  double mechanical_losses_W = 0;
  double shaft_power_W = 0;
  std::vector<Finding> findings;  // the stages' (named by stage), the coolers', the driver's
  int states = 0;
  bool ok() const { return status == Status::ok; }
};

TrainResult run_train(const TrainInput& input);

// The common ratio r of `stages` stages from p1 to p2 with these pressure
// drops after each stage but the last: r p1 - dp1 = s2, ..., r s_N = p2.
// Empty when no ratio leaves every suction pressure positive.
std::optional<double> equal_stage_ratio(double suction_pressure_Pa, double discharge_pressure_Pa,
                                        const std::vector<double>& pressure_drops_Pa);

}  // namespace gascomp::compression
